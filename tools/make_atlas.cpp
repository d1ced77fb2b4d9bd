// Draws the game's sprite atlas from simple vector shapes and writes
// atlas.png and atlas.json (each sprite's rect in the image and its width in
// world units). `--test` writes the flat-colour atlas the screenshot tests use.
//
//   make_atlas content/sprites
//   make_atlas tests/render/content/sprites --test

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "atlas_canvas.h"

using namespace wrapline::art;

namespace {

constexpr float kPi = 3.14159265358979f;

// The drawing frame of one sprite: local units across the cell's width,
// origin top left, y down.
struct Cell {
    // Borrowed, and shared by all cells of the atlas: drawing goes straight into the common image.
    // The cell must not outlive the canvas.
    Canvas& canvas;
    float x, y, w, h;
    // `v` is scaled by the width too, so circles stay round in cells that are not square. It
    // therefore runs from 0 to h / w: in a 512 x 128 cell the bottom edge is v = 0.25 and the
    // centre is at(0.5, 0.125).
    P at(float u, float v) const { return {x + u * w, y + v * w}; }
    float s(float v) const { return v * w; }
    void fill(const Sdf& shape, const Paint& paint) const { canvas.fill(shape, paint); }
    void fill(const Sdf& shape, Rgba c) const { canvas.fill(shape, solid(c)); }
    // A part with the cartoon ink outline around it.
    void part(const Sdf& shape, const Paint& paint, float ink = 0.025f) const;
    void part(const Sdf& shape, Rgba c, float ink = 0.025f) const { part(shape, solid(c), ink); }
};

const Rgba kInk = hex("#2d2a3e");
const Rgba kWhite = hex("#ffffff");

// Paints a swollen silhouette in ink and then the shape over it, so the ink shows as a rim outside
// the shape. The default 0.025 is 4.8 pixels in a 192 pixel cell. A later part covers the rim of
// an earlier one where they overlap, so the order of calls is the stacking order.
void Cell::part(const Sdf& shape, const Paint& paint, float ink) const {
    canvas.fill(grow(shape, s(ink)), kInk);
    canvas.fill(shape, paint);
}

// Shape helpers in cell units.
Sdf C(const Cell& c, float u, float v, float r) { return circle(c.at(u, v), c.s(r)); }
Sdf E(const Cell& c, float u, float v, float rx, float ry) { return ellipse(c.at(u, v), c.s(rx), c.s(ry)); }
// `hw` and `hh` are half sizes measured from the centre. The angle is passed through unscaled, in
// degrees, clockwise on screen for positive values.
Sdf B(const Cell& c, float u, float v, float hw, float hh, float r, float deg = 0) {
    return rounded_box(c.at(u, v), c.s(hw), c.s(hh), c.s(r), deg);
}
Sdf K(const Cell& c, float u0, float v0, float u1, float v1, float r) { return capsule(c.at(u0, v0), c.at(u1, v1), c.s(r)); }
Sdf A(const Cell& c, float u, float v, float r, float from, float to, float hw) {
    return arc(c.at(u, v), c.s(r), from, to, c.s(hw));
}
// Takes the points by value because it converts them to pixels in place.
Sdf Poly(const Cell& c, std::vector<P> uv) {
    for (P& p : uv) p = c.at(p.x, p.y);
    return polygon(uv);
}
// Gradient stops are heights in the cell, in width units like every other `v`. The gradient stays
// vertical even when the shape it paints is rotated.
Paint V(const Cell& c, float v0, Rgba top, float v1, Rgba bottom) { return vertical(c.at(0, v0).y, top, c.at(0, v1).y, bottom); }

// A dark disc with a white glint up and to the right. The glint's offset and size follow `r`, so
// the eye can be resized with one number.
void eye(const Cell& c, float u, float v, float r) {
    c.fill(C(c, u, v, r), kInk);
    c.fill(C(c, u + r * 0.35f, v - r * 0.35f, r * 0.35f), kWhite);
}

// ---- World sprites ----------------------------------------------------------

void draw_hand(const Cell& c) {
    const Rgba glove = hex("#ffffff"), shade = hex("#e3e6ef");
    // One gradient spans the whole hand, so separately painted fingers, thumb and palm shade as a
    // single object.
    Paint g = V(c, 0.15f, glove, 0.8f, shade);
    for (float u : {0.37f, 0.47f, 0.57f, 0.67f}) {
        // Comparing floats with == works here because `u` is copied from the same literals. It
        // would stop being reliable if the positions were computed.
        float top = u == 0.47f || u == 0.57f ? 0.16f : 0.22f;
        c.part(K(c, u, 0.5f, u, top, 0.058f), g);
    }
    c.part(K(c, 0.33f, 0.62f, 0.18f, 0.45f, 0.062f), g);
    // The palm comes after the fingers and thumb. Its top edge is at 0.58 - 0.19 = 0.39, above the
    // fingers' lower ends at 0.5, so it hides those ends and their ink.
    c.part(B(c, 0.52f, 0.58f, 0.2f, 0.19f, 0.1f), g);
    for (float u : {0.42f, 0.52f, 0.62f}) c.fill(K(c, u, 0.43f, u, 0.5f, 0.008f), hex("#b9bdcc"));
    c.part(B(c, 0.53f, 0.83f, 0.18f, 0.075f, 0.04f), hex("#ff6b6b"));
    c.fill(K(c, 0.4f, 0.81f, 0.66f, 0.81f, 0.012f), hex("#ffffff", 0.5f));
}

void draw_rope_post(const Cell& c) {
    c.fill(E(c, 0.5f, 0.92f, 0.22f, 0.05f), hex("#000000", 0.18f));
    c.part(B(c, 0.5f, 0.62f, 0.11f, 0.3f, 0.05f), V(c, 0.3f, hex("#d9995a"), 0.92f, hex("#a86b35")));
    c.fill(K(c, 0.46f, 0.4f, 0.46f, 0.85f, 0.008f), hex("#8a5a2b", 0.6f));
    c.fill(K(c, 0.54f, 0.48f, 0.54f, 0.8f, 0.008f), hex("#8a5a2b", 0.6f));
    c.part(B(c, 0.5f, 0.33f, 0.15f, 0.04f, 0.03f), hex("#8a5a2b"));
    // A ring made by stroking a circle: radius 0.1 with half width 0.035 covers 0.065 to 0.135.
    // Passing it to part inks both the outer and the inner rim.
    c.part(outline(C(c, 0.5f, 0.2f, 0.1f), c.s(0.035f)), hex("#b8c0cc"), 0.018f);
}

enum class Mood { Idle, Happy, Sad };

// Built from back to front: shirt, neck, ears, head, hair, then the face for the mood. The shirt
// is centred at 0.92 with half height 0.2, so it runs past the cell's bottom at 1.0 and relies on
// the clip box to cut it off there.
void draw_player(const Cell& c, Mood mood) {
    const Rgba skin = hex("#f6c9a0");
    c.part(B(c, 0.5f, 0.92f, 0.3f, 0.2f, 0.14f), V(c, 0.72f, hex("#4f9bff"), 1.0f, hex("#2f6fd8")));
    c.part(B(c, 0.5f, 0.74f, 0.07f, 0.06f, 0.02f), skin);
    c.part(C(c, 0.22f, 0.47f, 0.06f), skin);
    c.part(C(c, 0.78f, 0.47f, 0.06f), skin);
    c.part(C(c, 0.5f, 0.45f, 0.28f), skin);
    // Hair: the top of a slightly larger circle.
    c.part(intersect(C(c, 0.5f, 0.42f, 0.3f), B(c, 0.5f, 0.2f, 0.4f, 0.14f, 0.0f)), hex("#5a3825"));
    c.fill(C(c, 0.36f, 0.3f, 0.06f), hex("#5a3825"));
    switch (mood) {
        case Mood::Idle:
            eye(c, 0.4f, 0.46f, 0.04f);
            eye(c, 0.6f, 0.46f, 0.04f);
            c.fill(K(c, 0.44f, 0.6f, 0.56f, 0.6f, 0.014f), kInk);
            break;
        case Mood::Happy:
            // With y pointing down, 270 degrees is up, so 200 to 340 draws an arch. The same
            // angles make the smiling eyes here and the downturned mouth of the sad face.
            c.fill(A(c, 0.4f, 0.48f, 0.045f, 200, 340, 0.014f), kInk);
            c.fill(A(c, 0.6f, 0.48f, 0.045f, 200, 340, 0.014f), kInk);
            c.fill(C(c, 0.33f, 0.56f, 0.045f), hex("#ff8a8a", 0.55f));
            c.fill(C(c, 0.67f, 0.56f, 0.045f), hex("#ff8a8a", 0.55f));
            // The box's top edge is at 0.66 - 0.09 = 0.57, the ellipse's centre line. The
            // intersection keeps the lower half, which gives an open grin with a flat top.
            c.part(intersect(E(c, 0.5f, 0.57f, 0.11f, 0.1f), B(c, 0.5f, 0.66f, 0.2f, 0.09f, 0)), hex("#b8323c"), 0.014f);
            // Intersecting with the mouth's own ellipse keeps the tongue inside it. If the mouth
            // moves, this copy of its numbers has to move too.
            c.fill(intersect(E(c, 0.5f, 0.57f, 0.11f, 0.1f), E(c, 0.5f, 0.68f, 0.06f, 0.035f)), hex("#ff7b8a"));
            break;
        case Mood::Sad:
            eye(c, 0.4f, 0.47f, 0.035f);
            eye(c, 0.6f, 0.47f, 0.035f);
            c.fill(K(c, 0.34f, 0.38f, 0.44f, 0.41f, 0.012f), kInk);
            c.fill(K(c, 0.66f, 0.38f, 0.56f, 0.41f, 0.012f), kInk);
            c.fill(A(c, 0.5f, 0.67f, 0.07f, 200, 340, 0.014f), kInk);
            // The tear joins a disc and a triangle into one shape before painting, so the ink runs
            // round the outside and not across the seam.
            c.part(unite(C(c, 0.36f, 0.58f, 0.025f), Poly(c, {{0.336f, 0.575f}, {0.36f, 0.53f}, {0.384f, 0.575f}})),
                   hex("#66c6ff"), 0.01f);
            break;
    }
}

// The horns are painted first so that the body covers their bases. The body and horns are the same
// for each mood; the switch adds just the face.
void draw_enemy(const Cell& c, Mood mood) {
    const Rgba body = hex("#8e5bd6"), dark = hex("#6b3fb0");
    c.part(Poly(c, {{0.26f, 0.36f}, {0.2f, 0.1f}, {0.4f, 0.27f}}), hex("#f3e6c8"));
    c.part(Poly(c, {{0.74f, 0.36f}, {0.8f, 0.1f}, {0.6f, 0.27f}}), hex("#f3e6c8"));
    c.part(E(c, 0.5f, 0.57f, 0.36f, 0.33f), V(c, 0.25f, body, 0.9f, dark));
    c.fill(E(c, 0.5f, 0.72f, 0.2f, 0.1f), hex("#a57ae6", 0.6f));
    auto white_eye = [&](float u) {
        c.part(C(c, u, 0.5f, 0.075f), kWhite, 0.018f);
    };
    switch (mood) {
        case Mood::Idle:
            white_eye(0.38f);
            white_eye(0.62f);
            c.fill(C(c, 0.4f, 0.51f, 0.035f), kInk);
            c.fill(C(c, 0.6f, 0.51f, 0.035f), kInk);
            c.fill(K(c, 0.3f, 0.4f, 0.45f, 0.45f, 0.018f), kInk);
            c.fill(K(c, 0.7f, 0.4f, 0.55f, 0.45f, 0.018f), kInk);
            c.fill(K(c, 0.4f, 0.7f, 0.6f, 0.7f, 0.016f), kInk);
            break;
        case Mood::Happy:  // the enemy gloats when the player loses
            white_eye(0.38f);
            white_eye(0.62f);
            c.fill(C(c, 0.39f, 0.52f, 0.035f), kInk);
            c.fill(C(c, 0.61f, 0.52f, 0.035f), kInk);
            c.fill(K(c, 0.3f, 0.42f, 0.45f, 0.44f, 0.018f), kInk);
            c.fill(K(c, 0.7f, 0.42f, 0.55f, 0.44f, 0.018f), kInk);
            c.part(intersect(E(c, 0.5f, 0.64f, 0.17f, 0.13f), B(c, 0.5f, 0.74f, 0.3f, 0.1f, 0)), hex("#3a1d5e"), 0.016f);
            // The teeth hang from 0.645, just below the mouth's flat top at 0.74 - 0.1 = 0.64.
            // They are filled without ink so that they stay crisp at this size.
            for (float u : {0.42f, 0.5f, 0.58f})
                c.fill(Poly(c, {{u - 0.035f, 0.645f}, {u + 0.035f, 0.645f}, {u, 0.7f}}), kWhite);
            break;
        case Mood::Sad:  // beaten: crossed eyes and a wobbly frown
            for (float u : {0.38f, 0.62f}) {
                c.fill(K(c, u - 0.05f, 0.45f, u + 0.05f, 0.55f, 0.016f), kInk);
                c.fill(K(c, u - 0.05f, 0.55f, u + 0.05f, 0.45f, 0.016f), kInk);
            }
            c.fill(A(c, 0.5f, 0.78f, 0.09f, 205, 335, 0.016f), kInk);
            break;
    }
}

// Overlay on an enemy's "Eyes" child, 0.15 above its centre: glaring eyes over
// the idle face's, hidden when the level ends and the face changes.
void draw_enemy_eyes(const Cell& c) {
    // Cancels the child's offset. The idle eyes are at v = 0.5 and these are at 0.65; raising the
    // overlay by 0.15 of its width puts them back on 0.5. That works because this sprite and the
    // enemies share a world size of 1.0; their different pixel sizes do not matter.
    const float dv = 0.15f;
    for (float u : {0.38f, 0.62f}) {
        // Shifts each pupil towards the middle of the face, so both eyes look slightly inwards.
        float look = u < 0.5f ? 0.012f : -0.012f;
        c.part(C(c, u, 0.5f + dv, 0.075f), kWhite, 0.018f);
        c.fill(C(c, u + look, 0.51f + dv, 0.045f), hex("#ff5a3c"));
        c.fill(C(c, u + look, 0.51f + dv, 0.024f), kInk);
        c.fill(C(c, u + look - 0.014f, 0.495f + dv, 0.012f), kWhite);
    }
    c.fill(K(c, 0.3f, 0.4f + dv, 0.45f, 0.45f + dv, 0.018f), kInk);
    c.fill(K(c, 0.7f, 0.4f + dv, 0.55f, 0.45f + dv, 0.018f), kInk);
}

// Ears come first so the head overlaps them, and the snout goes over the head. The tongue hangs
// from 0.7 to 0.8 and has to follow the snout, or the snout would hide its upper part.
void draw_dog(const Cell& c, bool happy) {
    const Rgba ear = hex("#7a4a26"), snout = hex("#f2dcc0");
    c.part(E(c, 0.22f, 0.5f, 0.09f, 0.19f), ear);
    c.part(E(c, 0.78f, 0.5f, 0.09f, 0.19f), ear);
    c.part(C(c, 0.5f, 0.5f, 0.29f), V(c, 0.2f, hex("#d99b5c"), 0.8f, hex("#b7763a")));
    c.fill(E(c, 0.62f, 0.38f, 0.08f, 0.07f), hex("#8a5a2b", 0.5f));
    c.part(E(c, 0.5f, 0.64f, 0.16f, 0.12f), snout, 0.018f);
    if (happy) {
        c.part(K(c, 0.5f, 0.7f, 0.5f, 0.8f, 0.045f), hex("#ff7b8a"), 0.015f);
        c.fill(A(c, 0.41f, 0.45f, 0.045f, 200, 340, 0.014f), kInk);
        c.fill(A(c, 0.59f, 0.45f, 0.045f, 200, 340, 0.014f), kInk);
    } else {
        eye(c, 0.4f, 0.44f, 0.04f);
        eye(c, 0.6f, 0.44f, 0.04f);
    }
    // Angles 20 to 160 pass through 90, which is down, so each arc sags. Side by side the two form
    // the muzzle's mouth line, and the nose painted afterwards sits above where they meet.
    c.fill(A(c, 0.455f, 0.64f, 0.045f, 20, 160, 0.01f), kInk);
    c.fill(A(c, 0.545f, 0.64f, 0.045f, 20, 160, 0.01f), kInk);
    c.fill(E(c, 0.5f, 0.58f, 0.06f, 0.045f), kInk);
    c.fill(C(c, 0.515f, 0.565f, 0.015f), hex("#ffffff", 0.7f));
}

void draw_box(const Cell& c) {  // fills its cell: a post's scale is its collider's size
    const Rgba wood = hex("#d39a5a"), dark = hex("#9a6231");
    // Half size 0.475 plus the default ink of 0.025 reaches exactly 0.5, the cell's edge. Changing
    // one without the other would leave a margin or clip the outline.
    c.part(B(c, 0.5f, 0.5f, 0.475f, 0.475f, 0.045f), V(c, 0.03f, hex("#dfa866"), 0.97f, hex("#c18446")));
    Sdf inner = B(c, 0.5f, 0.5f, 0.39f, 0.39f, 0.02f);
    c.fill(outline(inner, c.s(0.013f)), dark);
    c.fill(intersect(K(c, 0.16f, 0.84f, 0.84f, 0.16f, 0.066f), inner), dark);
    c.fill(intersect(K(c, 0.16f, 0.84f, 0.84f, 0.16f, 0.044f), inner), wood);
    for (P p : {P{0.1f, 0.1f}, P{0.9f, 0.1f}, P{0.1f, 0.9f}, P{0.9f, 0.9f}}) c.fill(C(c, p.x, p.y, 0.024f), dark);
}

void draw_spikes(const Cell& c) {  // 4:1, spikes on a base bar, filling the cell
    const float hv = c.h / c.w, ink = 0.008f;
    Paint metal = V(c, 0.02f, hex("#e4e8ee"), hv * 0.8f, hex("#7d8694"));
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        // The six spikes share a width of 0.97 starting at 0.015, about 0.162 each, and end at
        // 0.985. Neighbours touch at their base corners.
        float u0 = 0.015f + (0.97f / n) * float(i), u1 = u0 + 0.97f / n, m = (u0 + u1) / 2;
        c.part(Poly(c, {{u0, hv * 0.8f}, {m, ink + 0.004f}, {u1, hv * 0.8f}}), metal, ink);
        c.fill(Poly(c, {{m, hv * 0.1f}, {m + 0.018f, hv * 0.78f}, {m, hv * 0.78f}}), hex("#ffffff", 0.35f));
    }
    // Painted last to cover the spikes' feet. In this 4:1 cell `hv` is 0.25, so the bar spans
    // 0.183 to 0.242 and its ink of 0.008 brings the lower edge to 0.25, the bottom of the cell.
    c.part(B(c, 0.5f, hv * 0.85f, 0.5f - ink, hv * 0.15f - ink, 0.015f), V(c, hv * 0.7f, hex("#5d6470"), hv, hex("#434955")), ink);
}

void draw_round_block(const Cell& c) {  // fills its cell, like the box
    c.part(C(c, 0.5f, 0.5f, 0.475f), radial(c.at(0.38f, 0.36f), c.s(0.65f), hex("#c3c8d0"), hex("#7c838e")));
    c.fill(C(c, 0.67f, 0.63f, 0.075f), hex("#6b727c", 0.5f));
    c.fill(C(c, 0.37f, 0.71f, 0.05f), hex("#6b727c", 0.5f));
    c.fill(C(c, 0.63f, 0.31f, 0.038f), hex("#6b727c", 0.4f));
    c.fill(A(c, 0.5f, 0.5f, 0.37f, 200, 250, 0.027f), hex("#ffffff", 0.55f));
}

void draw_star(const Cell& c) {
    c.part(star(c.at(0.5f, 0.53f), c.s(0.42f), c.s(0.19f), 5), V(c, 0.1f, hex("#ffe066"), 0.9f, hex("#ffb020")), 0.03f);
    c.fill(star(c.at(0.47f, 0.48f), c.s(0.2f), c.s(0.09f), 5), hex("#fff3b0", 0.7f));
}

void draw_flash(const Cell& c) {
    // The disc and its gradient share the radius 0.48, so the glow has faded to zero alpha where
    // the disc ends and no edge shows.
    c.fill(C(c, 0.5f, 0.5f, 0.48f), radial(c.at(0.5f, 0.5f), c.s(0.48f), hex("#ffffff", 1), hex("#ffe27a", 0)));
    c.fill(star(c.at(0.5f, 0.5f), c.s(0.46f), c.s(0.08f), 4, -90), hex("#ffffff", 0.75f));
    // Turned 45 degrees from the larger star, so its four shorter rays fall between the long ones.
    c.fill(star(c.at(0.5f, 0.5f), c.s(0.3f), c.s(0.06f), 4, -45), hex("#fff6c8", 0.6f));
}

// ---- Level props -------------------------------------------------------------
// Props a collider stands for fill their cell edge to edge (ink included), so
// an object scale that matches the collider also matches the picture.

void draw_shelf(const Cell& c) {  // 4:1, scaled to each shelf's collider
    const float hv = c.h / c.w, ink = 0.01f;
    // The ink width is taken off both half sizes, so body plus outline fills the cell exactly. The
    // same pattern is needed wherever a picture must match its collider.
    c.part(B(c, 0.5f, hv / 2, 0.5f - ink, hv / 2 - ink, 0.03f), V(c, 0, hex("#e6b073"), hv, hex("#b8783c")), ink);
    c.fill(B(c, 0.5f, hv * 0.24f, 0.46f, hv * 0.07f, hv * 0.07f), hex("#ffffff", 0.28f));
    const Rgba grain = hex("#8a5a2b", 0.55f);
    c.fill(K(c, 0.07f, hv * 0.52f, 0.4f, hv * 0.52f, 0.004f), grain);
    c.fill(K(c, 0.52f, hv * 0.6f, 0.86f, hv * 0.6f, 0.004f), grain);
    c.fill(K(c, 0.24f, hv * 0.76f, 0.64f, hv * 0.76f, 0.004f), grain);
    // A knot in the wood: 200 to 520 is a sweep of 320 degrees, an almost closed ring with a small
    // opening.
    c.fill(A(c, 0.7f, hv * 0.44f, 0.025f, 200, 520, 0.004f), grain);
    for (float u : {0.05f, 0.95f}) {
        c.fill(C(c, u, hv / 2, 0.016f), hex("#6b4423"));
        c.fill(C(c, u - 0.004f, hv / 2 - 0.004f, 0.006f), hex("#ffffff", 0.45f));
    }
}

void draw_pen(const Cell& c) {  // the line's drawing end: a badge with a pencil
    c.part(C(c, 0.5f, 0.5f, 0.47f), radial(c.at(0.4f, 0.36f), c.s(0.6f), hex("#fffbe8"), hex("#ffd86b")), 0.03f);
    c.fill(outline(C(c, 0.5f, 0.5f, 0.38f), c.s(0.012f)), hex("#e0a020", 0.7f));
    // A pencil across the badge, pointing down to the left.
    const float deg = -45;
    // The box's long axis points up and to the right at -45 degrees. Its lower left end is at
    // 0.514 - 0.18 * 0.707 = 0.387 across and 0.613 down; the tip's polygon starts from that line,
    // 0.06 to either side, so moving or resizing the barrel means recomputing those points.
    c.part(B(c, 0.514f, 0.486f, 0.18f, 0.085f, 0.02f, deg), V(c, 0.3f, hex("#4f9bff"), 0.7f, hex("#2f6fd8")), 0.02f);
    c.fill(K(c, 0.41f, 0.53f, 0.62f, 0.32f, 0.012f), hex("#ffffff", 0.35f));
    c.part(B(c, 0.684f, 0.316f, 0.06f, 0.085f, 0.03f, deg), hex("#ff8fa3"), 0.02f);
    c.part(Poly(c, {{0.447f, 0.673f}, {0.327f, 0.553f}, {0.274f, 0.726f}}), hex("#f3d2a2"), 0.02f);
    // The lead reuses the last corner of the wooden tip, (0.274, 0.726), so both come to the same
    // point.
    c.fill(Poly(c, {{0.339f, 0.707f}, {0.293f, 0.661f}, {0.274f, 0.726f}}), kInk);
}

void draw_corner(const Cell& c) {  // a brass peg the line bends round
    c.part(C(c, 0.5f, 0.5f, 0.475f), radial(c.at(0.38f, 0.34f), c.s(0.65f), hex("#ffe08a"), hex("#c88a1e")));
    c.fill(outline(C(c, 0.5f, 0.5f, 0.3f), c.s(0.03f)), hex("#a8701a", 0.6f));
    c.fill(C(c, 0.5f, 0.5f, 0.12f), hex("#a8701a", 0.5f));
    c.fill(A(c, 0.5f, 0.5f, 0.38f, 200, 255, 0.035f), hex("#ffffff", 0.6f));
}

void draw_pink_ball(const Cell& c) {
    c.part(C(c, 0.5f, 0.5f, 0.47f), radial(c.at(0.38f, 0.34f), c.s(0.7f), hex("#ffc2e2"), hex("#e0458f")), 0.03f);
    c.fill(E(c, 0.38f, 0.3f, 0.14f, 0.09f), hex("#ffffff", 0.6f));
    c.fill(C(c, 0.66f, 0.7f, 0.05f), hex("#ffffff", 0.2f));
}

void draw_red_segment(const Cell& c) {  // squeezed into a thin bar: bands along its length only
    // Filled without ink, right to the cell's edges. The dark bands cover 0 to 0.12 and 0.88 to 1,
    // and because nothing varies with `u`, stretching the sprite lengthwise does not distort it.
    c.fill(B(c, 0.5f, 0.5f, 0.5f, 0.5f, 0), V(c, 0, hex("#ff6b5e"), 1, hex("#c62828")));
    c.fill(B(c, 0.5f, 0.06f, 0.5f, 0.06f, 0), hex("#8e1b1b"));
    c.fill(B(c, 0.5f, 0.94f, 0.5f, 0.06f, 0), hex("#8e1b1b"));
    c.fill(B(c, 0.5f, 0.3f, 0.5f, 0.07f, 0), hex("#ffffff", 0.3f));
}

void draw_eraser(const Cell& c) {
    const float deg = -28;
    c.fill(E(c, 0.5f, 0.84f, 0.36f, 0.06f), hex("#000000", 0.15f));
    c.part(B(c, 0.5f, 0.5f, 0.42f, 0.2f, 0.06f, deg), V(c, 0.25f, hex("#ffb3c1"), 0.75f, hex("#f27a93")), 0.03f);
    // The paper sleeve round its right half.
    Sdf sleeve = intersect(B(c, 0.5f, 0.5f, 0.42f, 0.2f, 0.06f, deg), B(c, 0.64f, 0.42f, 0.2f, 0.3f, 0, deg));
    // No ink here: the sleeve is cut from the eraser's own outline, which already has its rim.
    // Using part would paint a second rim over the pink half.
    c.fill(sleeve, V(c, 0.2f, hex("#6fb2ff"), 0.7f, hex("#2f7ae0")));
    c.fill(K(c, 0.2f, 0.5f, 0.44f, 0.37f, 0.022f), hex("#ffffff", 0.45f));
    c.fill(K(c, 0.56f, 0.31f, 0.8f, 0.18f, 0.02f), hex("#ffffff", 0.35f));
}

void draw_lamp(const Cell& c, bool lit) {
    if (lit) {
        // The halo goes down first, behind rays and glass. Gradient and disc share the radius 0.5,
        // so the light fades out fully at the disc's edge.
        c.fill(C(c, 0.5f, 0.4f, 0.5f), radial(c.at(0.5f, 0.4f), c.s(0.5f), hex("#fff6b0", 0.9f), hex("#ffe066", 0)));
        for (int i = 0; i < 8; ++i) {
            float a = (float(i) * 45.0f - 90.0f) * kPi / 180;
            // Ray 0 points up and the steps are 45 degrees, so rays 3, 4 and 5 point at 45, 90 and
            // 135 degrees, the downward ones where the screw base sits.
            if (i >= 3 && i <= 5) continue;  // no rays into the base
            P d{std::cos(a), std::sin(a)};
            c.fill(K(c, 0.5f + d.x * 0.38f, 0.4f + d.y * 0.38f, 0.5f + d.x * 0.47f, 0.4f + d.y * 0.47f, 0.022f), hex("#ffc93a"));
        }
    }
    // Bulb and neck are joined before painting, so one outline surrounds them and lit and unlit
    // lamps have the same silhouette.
    Sdf glass = unite(C(c, 0.5f, 0.38f, 0.27f), B(c, 0.5f, 0.62f, 0.13f, 0.08f, 0.04f));
    if (lit) c.part(glass, radial(c.at(0.44f, 0.32f), c.s(0.35f), hex("#fffde8"), hex("#ffd84a")));
    else c.part(glass, radial(c.at(0.42f, 0.3f), c.s(0.35f), hex("#f4f7fb"), hex("#b9c3d0")));
    Rgba wire = lit ? hex("#e08a00") : hex("#6b727c");
    c.fill(A(c, 0.5f, 0.4f, 0.07f, 180, 360, 0.014f), wire);
    c.fill(K(c, 0.43f, 0.4f, 0.46f, 0.62f, 0.012f), wire);
    c.fill(K(c, 0.57f, 0.4f, 0.54f, 0.62f, 0.012f), wire);
    c.fill(A(c, 0.5f, 0.38f, 0.2f, 200, 250, 0.025f), hex("#ffffff", 0.75f));
    // The screw base.
    c.part(B(c, 0.5f, 0.75f, 0.14f, 0.07f, 0.02f), V(c, 0.68f, hex("#d5dae2"), 0.82f, hex("#8e96a3")));
    c.fill(K(c, 0.37f, 0.745f, 0.63f, 0.745f, 0.01f), hex("#6b727c", 0.7f));
    c.part(B(c, 0.5f, 0.86f, 0.08f, 0.04f, 0.03f), hex("#4a505a"));
}

void draw_saw(const Cell& c) {
    c.part(star(c.at(0.5f, 0.5f), c.s(0.47f), c.s(0.39f), 16, -90), radial(c.at(0.42f, 0.4f), c.s(0.6f), hex("#eef1f5"), hex("#8a93a0")), 0.025f);
    c.fill(outline(C(c, 0.5f, 0.5f, 0.3f), c.s(0.008f)), hex("#6b727c", 0.6f));
    // The holes sit at 30, 150 and 270 degrees on a circle of radius 0.2, between the hub at 0.11
    // and the engraved ring at 0.3.
    for (int i = 0; i < 3; ++i) {  // cut-outs that show it spins
        float a = (float(i) * 120.0f + 30.0f) * kPi / 180;
        c.fill(C(c, 0.5f + 0.2f * std::cos(a), 0.5f + 0.2f * std::sin(a), 0.05f), hex("#6b727c"));
    }
    c.part(C(c, 0.5f, 0.5f, 0.11f), hex("#e53935"), 0.02f);
    c.fill(C(c, 0.5f, 0.5f, 0.035f), kInk);
    c.fill(A(c, 0.5f, 0.5f, 0.36f, 200, 250, 0.02f), hex("#ffffff", 0.7f));
}

void draw_bomb(const Cell& c) {
    c.part(C(c, 0.48f, 0.56f, 0.4f), radial(c.at(0.36f, 0.42f), c.s(0.6f), hex("#5a6275"), hex("#1f2330")));
    c.part(B(c, 0.71f, 0.25f, 0.09f, 0.065f, 0.02f, 40), V(c, 0.17f, hex("#b8c0cc"), 0.33f, hex("#6b727c")));
    // The fuse ends at 270 degrees, which is (0.86, 0.24 - 0.1) = (0.86, 0.14). The spark is
    // centred just above at (0.86, 0.12) and is painted afterwards, so it covers that end.
    c.part(A(c, 0.86f, 0.24f, 0.1f, 185, 270, 0.022f), hex("#c98b4a"), 0.015f);
    c.fill(star(c.at(0.86f, 0.12f), c.s(0.11f), c.s(0.045f), 6), hex("#ffb020"));
    c.fill(C(c, 0.86f, 0.12f, 0.04f), hex("#fff3b0"));
    c.fill(E(c, 0.34f, 0.42f, 0.1f, 0.07f), hex("#ffffff", 0.35f));
}

void draw_blast(const Cell& c) {
    c.part(star(c.at(0.5f, 0.5f), c.s(0.49f), c.s(0.33f), 12, -90), radial(c.at(0.5f, 0.5f), c.s(0.5f), hex("#ffb020"), hex("#e8431e")), 0.015f);
    // Twelve points are 30 degrees apart. Starting at -75 instead of -90 shifts this star by half
    // a step, so its points lie between those of the outer star.
    c.fill(star(c.at(0.5f, 0.5f), c.s(0.36f), c.s(0.24f), 12, -75), radial(c.at(0.5f, 0.5f), c.s(0.36f), hex("#fff3b0"), hex("#ffcf33")));
    c.fill(C(c, 0.5f, 0.5f, 0.16f), hex("#ffffff", 0.85f));
    for (P p : {P{0.3f, 0.28f}, P{0.72f, 0.66f}, P{0.28f, 0.7f}}) c.fill(C(c, p.x, p.y, 0.035f), hex("#5a4a40", 0.6f));
}

void draw_switch(const Cell& c) {
    c.part(C(c, 0.5f, 0.5f, 0.475f), radial(c.at(0.4f, 0.36f), c.s(0.7f), hex("#8e96a3"), hex("#434955")));
    // A darker disc set 0.06 lower than the red cap shows as a crescent beneath it and makes the
    // button look raised.
    c.fill(C(c, 0.5f, 0.55f, 0.32f), hex("#8e1b1b"));
    c.part(C(c, 0.5f, 0.49f, 0.32f), radial(c.at(0.42f, 0.38f), c.s(0.45f), hex("#ff8a80"), hex("#d32f2f")), 0.02f);
    c.fill(E(c, 0.44f, 0.36f, 0.13f, 0.07f), hex("#ffffff", 0.55f));
    for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float r = a * kPi / 180;
        c.fill(C(c, 0.5f + 0.41f * std::cos(r), 0.5f + 0.41f * std::sin(r), 0.025f), hex("#2d2a3e", 0.7f));
    }
}

void draw_ladder(const Cell& c) {
    const float hv = c.h / c.w;
    Paint wood = V(c, 0, hex("#d9995a"), hv, hex("#a86b35"));
    // With a 128 x 320 cell `hv` is 2.5. Six rungs from 0.25 in steps of 0.4 end at 2.25, leaving
    // equal margins. The count and spacing are fixed, so a different cell height needs new
    // numbers. The rails follow and cover the rungs' ends.
    for (int i = 0; i < 6; ++i) c.part(B(c, 0.5f, 0.25f + 0.4f * float(i), 0.36f, 0.045f, 0.02f), wood, 0.03f);
    for (float u : {0.14f, 0.86f}) {
        c.part(B(c, u, hv / 2, 0.085f, hv / 2 - 0.05f, 0.06f), wood, 0.03f);
        c.fill(K(c, u - 0.02f, 0.15f, u - 0.02f, hv - 0.15f, 0.012f), hex("#ffffff", 0.3f));
    }
}

void draw_glove(const Cell& c) {  // a boxing glove punching to the left
    Paint red = radial(c.at(0.35f, 0.35f), c.s(0.6f), hex("#ff7b6b"), hex("#c62828"));
    c.part(B(c, 0.8f, 0.55f, 0.14f, 0.19f, 0.05f), V(c, 0.35f, hex("#ffffff"), 0.75f, hex("#d5dae2")));
    c.fill(K(c, 0.8f, 0.42f, 0.8f, 0.68f, 0.012f), hex("#b9bdcc"));
    // Fist and wrist are united first, so no ink line appears where they overlap. The cuff is
    // painted earlier and the fist's lower part overlaps it.
    c.part(unite(E(c, 0.42f, 0.47f, 0.34f, 0.31f), B(c, 0.6f, 0.55f, 0.1f, 0.2f, 0.06f)), red);
    // The thumb folds over the top, next to the cuff.
    c.part(K(c, 0.62f, 0.3f, 0.42f, 0.34f, 0.08f), red, 0.02f);
    c.fill(A(c, 0.3f, 0.5f, 0.2f, 110, 230, 0.012f), hex("#8e1b1b", 0.5f));
    c.fill(E(c, 0.3f, 0.36f, 0.1f, 0.05f), hex("#ffffff", 0.45f));
}

void draw_fish(const Cell& c) {  // seen from above, head up, so it looks right turned either way
    Paint scales = V(c, 0.05f, hex("#ffb04a"), 0.8f, hex("#e8641e"));
    c.part(Poly(c, {{0.5f, 0.7f}, {0.28f, 0.97f}, {0.5f, 0.88f}, {0.72f, 0.97f}}), hex("#ff8a3a"));
    // Tail and side fins precede the body, which hides their roots.
    c.part(E(c, 0.27f, 0.44f, 0.12f, 0.06f), hex("#ff8a3a"));
    c.part(E(c, 0.73f, 0.44f, 0.12f, 0.06f), hex("#ff8a3a"));
    c.part(E(c, 0.5f, 0.42f, 0.2f, 0.36f), scales);
    c.fill(K(c, 0.5f, 0.3f, 0.5f, 0.7f, 0.03f), hex("#c24a12", 0.5f));
    c.fill(K(c, 0.45f, 0.13f, 0.55f, 0.13f, 0.013f), kInk);  // closed: the jaws are "fish_teeth"
    c.part(C(c, 0.38f, 0.25f, 0.06f), kWhite, 0.015f);
    c.part(C(c, 0.62f, 0.25f, 0.06f), kWhite, 0.015f);
    c.fill(C(c, 0.39f, 0.24f, 0.03f), kInk);
    c.fill(C(c, 0.61f, 0.24f, 0.03f), kInk);
}

// Overlay on the fish's "Teeth" child, 0.2 ahead of the fish's centre (0.25 of
// its width): open jaws over the closed mouth, hidden while it is harmless.
void draw_fish_teeth(const Cell& c) {
    const float dv = 0.25f;
    // The second ellipse is the body from draw_fish moved down by `dv`, and it keeps the open jaws
    // inside the fish's outline. The two must be changed together.
    c.fill(intersect(E(c, 0.5f, 0.12f + dv, 0.13f, 0.075f), E(c, 0.5f, 0.42f + dv, 0.2f, 0.36f)), kInk);
    for (float u : {0.43f, 0.5f, 0.57f})
        c.fill(Poly(c, {{u - 0.032f, 0.095f + dv}, {u + 0.032f, 0.095f + dv}, {u, 0.165f + dv}}), kWhite);
}

void draw_water_drop(const Cell& c) {  // 1:2, as tall as its collider
    const float hv = c.h / c.w;
    // In this 1:2 cell `hv` is 2: the disc is centred at 1.5 with radius 0.46, and the triangle
    // narrows to a tip at 0.04. With ink of 0.04 the drop touches both the top and the bottom of
    // the cell.
    Sdf drop = unite(C(c, 0.5f, hv - 0.5f, 0.46f), Poly(c, {{0.5f, 0.04f}, {0.93f, hv - 0.6f}, {0.07f, hv - 0.6f}}));
    c.part(drop, V(c, 0, hex("#a8e0ff"), hv, hex("#2f8ee0")), 0.04f);
    c.fill(E(c, 0.34f, hv - 0.62f, 0.08f, 0.2f), hex("#ffffff", 0.6f));
    c.fill(C(c, 0.66f, hv - 0.32f, 0.06f), hex("#ffffff", 0.3f));
}

void draw_mask(const Cell& c) {  // a pond's end post: a green pole, 1:5
    const float hv = c.h / c.w;
    c.part(B(c, 0.5f, hv / 2, 0.42f, hv / 2 - 0.08f, 0.2f), V(c, 0, hex("#9ed67a"), hv, hex("#3f8f3a")), 0.08f);
    // One unit is one cell width, so a 1:5 pole has bands at v = 1, 2, 3 and 4, dividing it into
    // equal fifths.
    for (int i = 1; i < 5; ++i) c.fill(B(c, 0.5f, float(i), 0.42f, 0.05f, 0.02f), hex("#2f6b2a", 0.8f));
    c.fill(B(c, 0.34f, hv / 2, 0.07f, hv / 2 - 0.4f, 0.07f), hex("#ffffff", 0.35f));
}

void draw_ball(const Cell& c) {  // a heavy rolling ball
    c.part(C(c, 0.5f, 0.5f, 0.475f), radial(c.at(0.36f, 0.34f), c.s(0.7f), hex("#7a62c9"), hex("#2a1f5c")));
    for (P p : {P{0.56f, 0.3f}, P{0.7f, 0.36f}, P{0.63f, 0.5f}}) c.fill(C(c, p.x, p.y, 0.055f), hex("#140e30"));
    c.fill(E(c, 0.34f, 0.3f, 0.12f, 0.07f), hex("#ffffff", 0.45f));
    c.fill(A(c, 0.5f, 0.5f, 0.38f, 40, 120, 0.02f), hex("#ffffff", 0.15f));
}

void draw_win_image(const Cell& c) {  // the line levels' win picture: a cup
    c.fill(C(c, 0.5f, 0.45f, 0.46f), radial(c.at(0.5f, 0.45f), c.s(0.46f), hex("#fff6c8", 0.9f), hex("#ffe27a", 0)));
    for (int i = 0; i < 12; ++i) {
        float a = float(i) * 30.0f * kPi / 180;
        c.fill(K(c, 0.5f + 0.34f * std::cos(a), 0.42f + 0.34f * std::sin(a), 0.5f + 0.44f * std::cos(a),
                 0.42f + 0.44f * std::sin(a), 0.012f),
               hex("#ffd23a", 0.8f));
    }
    Paint gold = V(c, 0.15f, hex("#ffe066"), 0.75f, hex("#e0a020"));
    // Handles go before the bowl so that it hides where they join. 90 to 270 degrees is the left
    // half of a circle and -90 to 90 the right half.
    c.part(A(c, 0.28f, 0.36f, 0.09f, 90, 270, 0.03f), gold, 0.015f);
    c.part(A(c, 0.72f, 0.36f, 0.09f, -90, 90, 0.03f), gold, 0.015f);
    // The box starts at 0.38 - 0.12 = 0.26, the circle's centre, so the lower half of the disc
    // remains as the bowl. The rim is united with it to share one outline.
    c.part(unite(intersect(C(c, 0.5f, 0.26f, 0.24f), B(c, 0.5f, 0.38f, 0.3f, 0.12f, 0)), B(c, 0.5f, 0.23f, 0.24f, 0.03f, 0.01f)), gold, 0.018f);
    c.part(B(c, 0.5f, 0.58f, 0.04f, 0.08f, 0.01f), gold, 0.018f);
    c.part(B(c, 0.5f, 0.7f, 0.13f, 0.04f, 0.015f), gold, 0.018f);
    c.part(B(c, 0.5f, 0.79f, 0.2f, 0.06f, 0.02f), V(c, 0.73f, hex("#8a5a2b"), 0.85f, hex("#5a3825")), 0.018f);
    c.fill(B(c, 0.5f, 0.79f, 0.09f, 0.02f, 0.005f), hex("#ffd23a"));
    c.fill(star(c.at(0.5f, 0.34f), c.s(0.09f), c.s(0.04f), 5), hex("#fff3b0"));
    c.fill(K(c, 0.34f, 0.28f, 0.37f, 0.4f, 0.018f), hex("#ffffff", 0.5f));
}

// ---- UI ---------------------------------------------------------------------

void draw_panel(const Cell& c) {
    // For the 256 x 224 panel the cell is 0.875 high, so `hh` is 0.4175. The margin of 0.02 leaves
    // room for the shadow, which is moved down by 0.012 and ends at 0.867, still inside the cell.
    float hw = 0.5f - 0.02f, hh = c.h / c.w / 2 - 0.02f;
    c.fill(B(c, 0.5f, c.h / c.w / 2 + 0.012f, hw, hh, 0.11f), hex("#000000", 0.25f));
    c.fill(B(c, 0.5f, c.h / c.w / 2, hw, hh, 0.11f), hex("#c9803a"));
    // Insetting the cream area by 0.035 on each side leaves that much of the brown layer visible
    // as a frame.
    c.fill(B(c, 0.5f, c.h / c.w / 2, hw - 0.035f, hh - 0.035f, 0.08f), V(c, 0, hex("#fff8e6"), c.h / c.w, hex("#ffe9bf")));
    c.fill(outline(B(c, 0.5f, c.h / c.w / 2, hw - 0.06f, hh - 0.06f, 0.06f), c.s(0.004f)), hex("#e0a85a", 0.8f));
}

void draw_button(const Cell& c, Rgba top, Rgba bottom, Rgba base) {
    float hv = c.h / c.w;
    float hh = hv / 2 - 0.04f;
    float r = hh * 0.9f;
    c.fill(B(c, 0.5f, hv / 2 + 0.02f, 0.48f, hh, r), base);
    c.fill(outline(B(c, 0.5f, hv / 2 + 0.02f, 0.48f, hh, r), c.s(0.008f)), kInk);
    c.part(B(c, 0.5f, hv / 2 - 0.01f, 0.48f, hh, r), V(c, 0.03f, top, hv - 0.03f, bottom), 0.008f);
    c.fill(B(c, 0.5f, hv * 0.3f, 0.4f, hh * 0.3f, hh * 0.3f), hex("#ffffff", 0.28f));
}

void draw_round_button(const Cell& c) {
    c.fill(C(c, 0.5f, 0.53f, 0.45f), hex("#1f5fb8"));
    c.part(C(c, 0.5f, 0.49f, 0.45f), V(c, 0.05f, hex("#6fb2ff"), 0.95f, hex("#2f7ae0")), 0.015f);
    c.fill(E(c, 0.5f, 0.26f, 0.28f, 0.1f), hex("#ffffff", 0.3f));
}

// `k` scales the geometry around (u, v), but the ink widths stay in cell units, so a small padlock
// keeps a readable outline. The body is painted after the shackle and covers the lower ends of its
// legs.
void draw_padlock(const Cell& c, float u, float v, float k) {
    c.part(outline(intersect(C(c, u, v - 0.06f * k, 0.12f * k), B(c, u, v - 0.2f * k, 0.2f * k, 0.14f * k, 0)),
                   c.s(0.03f * k)),
           hex("#cfd4dc"), 0.015f);
    c.part(K(c, u - 0.12f * k, v - 0.06f * k, u - 0.12f * k, v + 0.0f, 0.03f * k), hex("#cfd4dc"), 0.015f);
    c.part(K(c, u + 0.12f * k, v - 0.06f * k, u + 0.12f * k, v + 0.0f, 0.03f * k), hex("#cfd4dc"), 0.015f);
    c.part(B(c, u, v + 0.1f * k, 0.18f * k, 0.14f * k, 0.04f * k), V(c, v, hex("#ffd45c"), v + 0.24f * k, hex("#e0a020")), 0.018f);
    c.fill(unite(C(c, u, v + 0.07f * k, 0.035f * k), K(c, u, v + 0.07f * k, u, v + 0.16f * k, 0.018f * k)), kInk);
}

// `kind` indexes the three colour tables directly, so it has to be 0, 1 or 2.
void draw_level(const Cell& c, int kind) {  // 0 passed, 1 current, 2 locked
    Rgba top[] = {hex("#7ee07a"), hex("#ffd25a"), hex("#c4c9d1")};
    Rgba bottom[] = {hex("#3fae4a"), hex("#ff9a2a"), hex("#8e96a3")};
    Rgba base[] = {hex("#2a7d34"), hex("#c2671a"), hex("#646b77")};
    // The current level gets a pale border, half size 0.49 against the tile's 0.42, painted first
    // so that it shows round the edge.
    if (kind == 1) c.fill(B(c, 0.5f, 0.5f, 0.49f, 0.49f, 0.16f), hex("#fff3a0", 0.7f));
    c.fill(B(c, 0.5f, 0.53f, 0.42f, 0.42f, 0.12f), base[kind]);
    c.part(B(c, 0.5f, 0.49f, 0.42f, 0.42f, 0.12f), V(c, 0.07f, top[kind], 0.91f, bottom[kind]), 0.02f);
    c.fill(B(c, 0.5f, 0.2f, 0.33f, 0.06f, 0.06f), hex("#ffffff", 0.3f));
    if (kind == 0)
        for (float u : {0.32f, 0.5f, 0.68f})
            c.part(star(c.at(u, u == 0.5f ? 0.76f : 0.79f), c.s(0.085f), c.s(0.04f), 5), hex("#ffd23a"), 0.015f);
    if (kind == 2) draw_padlock(c, 0.5f, 0.78f, 0.42f);  // where the stars go: the number shows above it
}

// Icons: white shapes with a soft dark rim, to sit on any button.
void icon(const Cell& c, const Sdf& shape) {
    // The rim is translucent and the white goes over it. An icon therefore has to arrive as one
    // united shape: drawn in pieces, the rim of a later piece would darken the white of an earlier
    // one.
    c.fill(grow(shape, c.s(0.035f)), hex("#1d1b2a", 0.45f));
    c.fill(shape, kWhite);
}

void draw_icon_restart(const Cell& c) {
    // From -20 to 250 degrees is a 270 degree sweep, leaving a quarter of the circle open for the
    // arrowhead.
    Sdf ring = A(c, 0.5f, 0.52f, 0.27f, -20, 250, 0.065f);
    float a = -20 * kPi / 180;
    P tip = c.at(0.5f + 0.27f * std::cos(a), 0.52f + 0.27f * std::sin(a));
    // Arrowhead at the ring's start, pointing back along the turn.
    P d{std::sin(a), -std::cos(a)}, n{std::cos(a), std::sin(a)};
    float s = c.s(0.16f);
    // Uses polygon rather than Poly because `tip` and `s` are already in pixels. In a 128 pixel
    // cell `s` is about 20.5: the point reaches 18.4 ahead of the ring's end, and the base sits
    // 4.1 behind it, reaching 20.5 to each side.
    Sdf head = polygon({tip + d * (s * 0.9f), tip + n * s - d * (s * 0.2f), tip - n * s - d * (s * 0.2f)});
    icon(c, unite(ring, head));
}

void draw_icon_next(const Cell& c) {
    icon(c, unite(K(c, 0.2f, 0.5f, 0.6f, 0.5f, 0.07f), Poly(c, {{0.5f, 0.22f}, {0.84f, 0.5f}, {0.5f, 0.78f}})));
}

void draw_icon_menu(const Cell& c) {
    // unite takes two shapes, so the three bars are nested; the result is one shape with one rim.
    icon(c, unite(K(c, 0.24f, 0.3f, 0.76f, 0.3f, 0.065f),
                  unite(K(c, 0.24f, 0.5f, 0.76f, 0.5f, 0.065f), K(c, 0.24f, 0.7f, 0.76f, 0.7f, 0.065f))));
}

void draw_icon_skip(const Cell& c) {
    icon(c, unite(Poly(c, {{0.16f, 0.26f}, {0.46f, 0.5f}, {0.16f, 0.74f}}),
                  unite(Poly(c, {{0.44f, 0.26f}, {0.74f, 0.5f}, {0.44f, 0.74f}}), B(c, 0.8f, 0.5f, 0.05f, 0.24f, 0.02f))));
}

void draw_icon_settings(const Cell& c) {
    Sdf gear = C(c, 0.5f, 0.5f, 0.26f);
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 45.0f, r = a * kPi / 180;
        // Each tooth is centred at radius 0.3 and reaches 0.08 inwards to 0.22, so it overlaps the
        // hub of radius 0.26 without a gap. The new closure holds a copy of the old `gear`, which
        // makes the reassignment sound.
        gear = unite(gear, B(c, 0.5f + 0.3f * std::cos(r), 0.5f + 0.3f * std::sin(r), 0.08f, 0.07f, 0.02f, a));
    }
    // The hole is cut after all teeth are joined, so the rim painted by icon follows its edge as
    // well.
    icon(c, subtract(gear, C(c, 0.5f, 0.5f, 0.11f)));
}

Sdf speaker_shape(const Cell& c) {
    return unite(B(c, 0.26f, 0.5f, 0.08f, 0.1f, 0.02f), Poly(c, {{0.28f, 0.4f}, {0.5f, 0.22f}, {0.5f, 0.78f}, {0.28f, 0.6f}}));
}

Sdf notes_shape(const Cell& c) {
    Sdf notes = unite(E(c, 0.32f, 0.72f, 0.1f, 0.075f), E(c, 0.68f, 0.64f, 0.1f, 0.075f));
    notes = unite(notes, B(c, 0.405f, 0.48f, 0.025f, 0.24f, 0.01f));
    notes = unite(notes, B(c, 0.765f, 0.4f, 0.025f, 0.24f, 0.01f));
    return unite(notes, Poly(c, {{0.38f, 0.24f}, {0.79f, 0.16f}, {0.79f, 0.28f}, {0.38f, 0.36f}}));
}

// A switched-off icon: the shape with a slash through it, a gap either side.
Sdf slashed(const Cell& c, Sdf shape) {
    // The same line is used twice: cut out at half width 0.1, then added back at 0.045. That
    // leaves a gap of 0.055 to each side, about 7 pixels in a 128 pixel icon.
    return unite(subtract(shape, K(c, 0.18f, 0.18f, 0.82f, 0.82f, 0.1f)), K(c, 0.18f, 0.18f, 0.82f, 0.82f, 0.045f));
}

void draw_icon_sound(const Cell& c) {
    icon(c, unite(speaker_shape(c), unite(A(c, 0.5f, 0.5f, 0.14f, -45, 45, 0.04f), A(c, 0.5f, 0.5f, 0.27f, -50, 50, 0.04f))));
}

void draw_icon_sound_off(const Cell& c) {
    icon(c, unite(speaker_shape(c), unite(K(c, 0.6f, 0.38f, 0.82f, 0.62f, 0.045f), K(c, 0.6f, 0.62f, 0.82f, 0.38f, 0.045f))));
}

void draw_icon_music(const Cell& c) { icon(c, notes_shape(c)); }

void draw_icon_music_off(const Cell& c) { icon(c, slashed(c, notes_shape(c))); }

void draw_icon_quit(const Cell& c) {
    // 305 to 595 degrees leaves 235 to 305 open, a 70 degree gap centred on the top, where the
    // vertical bar of the power symbol passes through.
    icon(c, unite(A(c, 0.5f, 0.54f, 0.26f, 305, 595, 0.065f), K(c, 0.5f, 0.2f, 0.5f, 0.5f, 0.065f)));
}

// Text through SDL_ttf, blitted into the canvas; `outline` pixels of ink round it.
void draw_text(Canvas& canvas, const char* text, int px, Rgba colour, int outline, float cx, float cy) {
    const char* font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    TTF_Font* font = TTF_OpenFont(font_path, px);
    // A missing font is reported but does not stop the run: the caller goes on and the sprite is
    // left without its text. TTF_Init must have succeeded before this is called.
    if (!font) {
        std::fprintf(stderr, "make_atlas: no font %s: %s\n", font_path, TTF_GetError());
        return;
    }
    auto blit = [&](int ol, SDL_Color col) {
        // The outline width is state held by the font, so each pass sets it anew, including back
        // to 0 for the coloured letters.
        TTF_SetFontOutline(font, ol);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, col);
        if (!s) return;
        // Gives the bytes in r, g, b, a order, which is what blit_bytes reads.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        // Rows are copied one at a time because a surface's pitch may be larger than width * 4,
        // while blit_bytes expects tightly packed rows.
        std::vector<unsigned char> bytes(size_t(rgba->w) * size_t(rgba->h) * 4);
        for (int y = 0; y < rgba->h; ++y)
            std::copy_n(static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4, bytes.data() + size_t(y) * size_t(rgba->w) * 4);
        canvas.blit_bytes(bytes.data(), rgba->w, rgba->h, int(cx - float(rgba->w) / 2), int(cy - float(rgba->h) / 2));
        SDL_FreeSurface(rgba);
    };
    auto byte = [](float v) { return Uint8(v * 255.0f + 0.5f); };
    // An outlined glyph is `ol` pixels larger on every side: centring keeps them aligned.
    blit(outline, SDL_Color{byte(kInk.r), byte(kInk.g), byte(kInk.b), 255});
    // The second pass covers the middle of the ink glyphs, leaving a rim of `outline` pixels round
    // each letter.
    blit(0, SDL_Color{byte(colour.r), byte(colour.g), byte(colour.b), 255});
    TTF_CloseFont(font);
}

void draw_logo(const Cell& c) {
    // A rope swinging under the name, wrapped once round a peg.
    Sdf rope = C(c, -10, -10, 0.001f);
    float hv = c.h / c.w;
    P prev = c.at(0.06f, hv * 0.7f);
    // Approximates the wave with 40 short capsules. The shape they are added to is a tiny disc ten
    // cell widths away, a starting value that the clip box keeps out of the picture. Each step
    // wraps the previous closure, so sampling one pixel evaluates every segment.
    for (int i = 1; i <= 40; ++i) {
        float u = 0.06f + 0.88f * float(i) / 40;
        P p = c.at(u, hv * (0.7f + 0.08f * std::sin(u * 2 * kPi * 1.2f)));
        rope = unite(rope, capsule(prev, p, c.s(0.018f)));
        prev = p;
    }
    // The rope is painted once, as a whole, so no ink shows between segments.
    c.part(rope, hex("#c98b4a"), 0.01f);
    c.part(C(c, 0.94f, hv * 0.7f + 0.06f * std::sin(0.94f * 2 * kPi * 1.2f), 0.035f), hex("#b8c0cc"), 0.01f);
    // Text bypasses the cell helpers and takes canvas pixels: the size is int(512 * 0.2) = 102 and
    // the centre includes the cell's own offset. It comes last so that the name lies over the
    // rope.
    draw_text(c.canvas, "Wrapline", int(c.w * 0.2f), hex("#ffd23a"), 6, c.x + c.w / 2, c.y + c.h * 0.4f);
}

void draw_background(const Cell& c) {
    float hv = c.h / c.w;
    // Half sizes of 0.5 and hv / 2 cover the full cell, so no transparent pixels remain behind the
    // scene.
    c.fill(B(c, 0.5f, hv / 2, 0.5f, hv / 2, 0), V(c, 0, hex("#7cc8ff"), hv, hex("#e6f6ff")));
    c.fill(C(c, 0.78f, 0.22f, 0.11f), hex("#fff2a8"));
    c.fill(C(c, 0.78f, 0.22f, 0.16f), hex("#fff2a8", 0.3f));
    for (P p : {P{0.22f, 0.35f}, P{0.6f, 0.6f}}) {
        Sdf cloud = unite(E(c, p.x, p.y, 0.16f, 0.06f), unite(C(c, p.x - 0.06f, p.y - 0.03f, 0.07f), C(c, p.x + 0.05f, p.y - 0.05f, 0.09f)));
        c.fill(cloud, hex("#ffffff", 0.85f));
    }
    // The hills are large discs centred below the bottom edge: hv + 0.35 with radius 0.7 puts the
    // first crest 0.35 above it, and the others follow at 0.30 and 0.18. Nearer hills are lower
    // and painted later. The clip box removes what lies outside the cell.
    c.fill(C(c, 0.15f, hv + 0.35f, 0.7f), hex("#9ed67a"));
    c.fill(C(c, 0.95f, hv + 0.45f, 0.75f), hex("#7cc45a"));
    c.fill(C(c, 0.5f, hv + 0.62f, 0.8f), hex("#5fae45"));
}

// ---- Packing and output -----------------------------------------------------

struct SpriteDef {
    // Becomes the key in atlas.json, so it has to be unique within a list; a second entry with the
    // same name would replace the first one's rect.
    std::string name;
    // Size of the cell in atlas pixels. It sets resolution and proportions, while `world_size`
    // alone gives the width in the world.
    int w, h;
    float world_size;
    std::function<void(const Cell&)> draw;
};

std::vector<SpriteDef> game_sprites() {
    // The order of this list is the order in the JSON, and among sprites of equal height it also
    // decides their place in the atlas.
    const int W = 192;
    std::vector<SpriteDef> s = {
        // World sprites; sizes are the widths the levels were laid out with.
        {"hand", W, W, 0.9f, draw_hand},
        {"rope_post", W, W, 0.6f, draw_rope_post},
        {"player_idle", W, W, 1.2f, [](const Cell& c) { draw_player(c, Mood::Idle); }},
        {"player_happy", W, W, 1.2f, [](const Cell& c) { draw_player(c, Mood::Happy); }},
        {"player_sad", W, W, 1.2f, [](const Cell& c) { draw_player(c, Mood::Sad); }},
        {"enemy_idle", W, W, 1.0f, [](const Cell& c) { draw_enemy(c, Mood::Idle); }},
        {"enemy_happy", W, W, 1.0f, [](const Cell& c) { draw_enemy(c, Mood::Happy); }},
        {"enemy_sad", W, W, 1.0f, [](const Cell& c) { draw_enemy(c, Mood::Sad); }},
        {"enemy_eyes", 160, 160, 1.0f, draw_enemy_eyes},
        {"dog", W, W, 1.0f, [](const Cell& c) { draw_dog(c, false); }},
        {"dog_happy", W, W, 1.0f, [](const Cell& c) { draw_dog(c, true); }},
        {"box", W, W, 1.0f, draw_box},
        {"spikes", 512, 128, 2.0f, draw_spikes},
        {"round_block", W, W, 1.0f, draw_round_block},
        {"panel", 256, 224, 1.0f, draw_panel},
        {"star", W, W, 0.5f, draw_star},
        {"flash", W, W, 1.0f, draw_flash},
        // Level props; colliders' sizes set the widths (a round prop's width is its collider's diameter).
        {"shelf", 512, 128, 1.0f, draw_shelf},
        {"pen", 128, 128, 0.6f, draw_pen},
        {"corner", 128, 128, 0.5f, draw_corner},
        {"pink_ball", 128, 128, 0.6f, draw_pink_ball},
        {"red_segment", 64, 64, 1.0f, draw_red_segment},
        {"eraser", 128, 128, 0.8f, draw_eraser},
        {"lamp_off", 128, 128, 0.8f, [](const Cell& c) { draw_lamp(c, false); }},
        {"lamp_on", 128, 128, 0.8f, [](const Cell& c) { draw_lamp(c, true); }},
        {"saw", 128, 128, 0.9f, draw_saw},
        {"bomb", 128, 128, 1.1f, draw_bomb},
        {"blast", 256, 256, 2.2f, draw_blast},
        {"switch", 128, 128, 0.7f, draw_switch},
        {"ladder", 128, 320, 1.0f, draw_ladder},
        {"glove", 128, 128, 0.6f, draw_glove},
        {"fish", 128, 128, 0.8f, draw_fish},
        {"fish_teeth", 128, 128, 0.8f, draw_fish_teeth},
        {"water_drop", 96, 192, 0.3f, draw_water_drop},
        {"mask", 64, 320, 0.2f, draw_mask},
        {"ball", 128, 128, 0.8f, draw_ball},
        {"win_image", 256, 256, 2.0f, draw_win_image},
        // UI.
        {"button", 256, 112, 1.0f, [](const Cell& c) { draw_button(c, hex("#7be07f"), hex("#38b24a"), hex("#23803a")); }},
        {"button_round", 160, 160, 1.0f, draw_round_button},
        {"level_passed", 160, 160, 1.0f, [](const Cell& c) { draw_level(c, 0); }},
        {"level_current", 160, 160, 1.0f, [](const Cell& c) { draw_level(c, 1); }},
        {"level_locked", 160, 160, 1.0f, [](const Cell& c) { draw_level(c, 2); }},
        {"icon_restart", 128, 128, 1.0f, draw_icon_restart},
        {"icon_next", 128, 128, 1.0f, draw_icon_next},
        {"icon_menu", 128, 128, 1.0f, draw_icon_menu},
        {"icon_skip", 128, 128, 1.0f, draw_icon_skip},
        {"icon_settings", 128, 128, 1.0f, draw_icon_settings},
        {"icon_sound", 128, 128, 1.0f, draw_icon_sound},
        {"icon_music", 128, 128, 1.0f, draw_icon_music},
        {"icon_sound_off", 128, 128, 1.0f, draw_icon_sound_off},
        {"icon_music_off", 128, 128, 1.0f, draw_icon_music_off},
        {"icon_quit", 128, 128, 1.0f, draw_icon_quit},
        {"logo", 512, 256, 1.0f, draw_logo},
        {"background", 360, 640, 1.0f, draw_background},
    };
    return s;
}

// Flat colours, so the screenshot tests know what each pixel should be.
std::vector<SpriteDef> test_sprites() {
    auto flat = [](const char* colour) {
        // The box ends on the cell's border, and the centre of a border pixel lies half a pixel
        // inside it. Coverage there is 0.5 + 0.5 = 1, so the colour is solid up to the edge with
        // no blended rim.
        return [colour](const Cell& c) { c.fill(B(c, 0.5f, c.h / c.w / 2, 0.5f, c.h / c.w / 2, 0), hex(colour)); };
    };
    return {
        {"red", 64, 64, 1.0f, flat("#ff0000")},
        {"green", 64, 64, 1.0f, flat("#00ff00")},
        {"blue", 64, 64, 1.0f, flat("#0000ff")},
        {"white", 64, 64, 1.0f, flat("#ffffff")},
        {"wide", 128, 64, 2.0f, flat("#ffff00")},
        // Left half red, right half blue: shows which way a sprite faces.
        {"split", 64, 64, 1.0f,
         [](const Cell& c) {
             // In a 64 pixel cell the halves meet at 32, between two pixels. Pixel 31 is fully red
             // and pixel 32 fully blue, with no mixed column.
             c.fill(B(c, 0.25f, 0.5f, 0.25f, 0.5f, 0), hex("#ff0000"));
             c.fill(B(c, 0.75f, 0.5f, 0.25f, 0.5f, 0), hex("#0000ff"));
         }},
        {"button", 64, 64, 1.0f, flat("#00ff00")},
        {"star", 32, 32, 0.5f, flat("#ffff00")},
    };
}

}  // namespace

// Runs in a fixed sequence: start SDL_ttf, choose the sprite list, pack, draw each sprite into its
// cell, then save the image and the index. Returns 2 for a missing argument and 1 when SDL_ttf
// fails to start or the image cannot be saved.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_atlas OUT_DIR [--test]\n");
        return 2;
    }
    const std::string out = argv[1];
    const bool test = argc > 2 && std::string(argv[2]) == "--test";
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "make_atlas: %s\n", TTF_GetError());
        return 1;
    }
    std::vector<SpriteDef> sprites = test ? test_sprites() : game_sprites();

    // Shelf packing, tallest first, with a gap so linear filtering never bleeds.
    const int width = test ? 256 : 2048, gap = 4;
    // Sorts indices instead of sprites, so `rects` lines up with `sprites` and the JSON keeps the
    // order of the list.
    std::vector<size_t> order(sprites.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sprites[a].h > sprites[b].h; });
    std::vector<SDL_Rect> rects(sprites.size());
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        // In the test set, 256 wide, red, green and blue take x = 0, 68 and 136. White would need
        // 204 + 64 = 268, so it opens a new shelf at y = 64 + 4 = 68. Since the cells come tallest
        // first, a shelf's first cell sets its height.
        if (x + sprites[i].w > width) {
            x = 0;
            y += shelf + gap;
            shelf = 0;
        }
        rects[i] = {x, y, sprites[i].w, sprites[i].h};
        x += sprites[i].w + gap;
        shelf = std::max(shelf, sprites[i].h);
    }
    // Rounds up to a multiple of four. The test set's last shelf starts at 136 and is 64 high, and
    // 200 stays 200.
    const int height = (y + shelf + 3) / 4 * 4;

    Canvas canvas(width, height);
    nlohmann::ordered_json json;
    json["image"] = "atlas.png";
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SDL_Rect& r = rects[i];
        // Must be set before each draw. Several pictures run past their cell on purpose, such as
        // the player's shirt and the background's hills, and would otherwise paint over their
        // neighbours.
        canvas.set_clip(r.x, r.y, r.x + r.w, r.y + r.h);
        sprites[i].draw(Cell{canvas, float(r.x), float(r.y), float(r.w), float(r.h)});
        json["sprites"][sprites[i].name] = {{"rect", {r.x, r.y, r.w, r.h}}, {"size", sprites[i].world_size}};
    }

    // The surface below uses this buffer without copying it, so the vector has to stay alive and
    // unchanged until the surface is freed.
    std::vector<unsigned char> bytes = canvas.bytes();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    const std::string png = out + "/atlas.png", js = out + "/atlas.json";
    // The image is saved before the index, so a failure here returns with atlas.json untouched.
    if (!surface || IMG_SavePNG(surface, png.c_str()) != 0) {
        std::fprintf(stderr, "make_atlas: cannot write %s: %s\n", png.c_str(), SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(surface);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the message is printed.
    std::ofstream(js) << json.dump(2) << "\n";
    std::printf("wrote %s (%dx%d, %zu sprites) and %s\n", png.c_str(), width, height, sprites.size(), js.c_str());
    TTF_Quit();
    return 0;
}
