#pragma once
// Runs a line level: the line runs from `start` to the moving object and
// bends at every "Corner 1" the moving object touches. Touching "Enmy" opens
// the lose panel 2.5 s later, touching "Target" the win panel.

#include <vector>

#include "engine/core/type_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_effect.h"

namespace wrapline {

class Line_Renderer : public Component {
public:
    static constexpr const char* kTypeName = "Line_Renderer";

    std::vector<ObjectRef> node;
    Ref<LineRenderer> lr;
    ObjectRef Moveble_Object;
    ObjectRef start_object;  // the scene's "start": gives the first point
    std::vector<ObjectRef> ggd;
    ObjectRef Game_Over_Panal;
    ObjectRef Game_Complete_Panal;
    static thread_local Ref<Line_Renderer> instance;
    std::vector<float> lengthofline;
    Ref<ParticleEffect> SparkParticles;
    Vec3 length;
    int i = 0, o = 0, count = 0;

    static void reflect(TypeBuilder<Line_Renderer>& t);

    void awake() override;
    void start() override;
    void update() override;
    void on_collision_enter_2d(const Collision2D& contact) override;

    std::vector<Vec3> GetPositions() const;
    float GetWidhth() const;
    void Active_Game_Over();
    void Active_Game_WIN();
};

}  // namespace wrapline
