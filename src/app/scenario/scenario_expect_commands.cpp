// The checking commands, every `expect` and `mark`, read from their lines;
// the runner evaluates them (scenario_checks.cpp, scenario_runner.cpp).

#include "app/scenario/scenario_parser.h"

namespace wrapline::scenario_parse {

// Where later log checks start looking.
Command act_mark(const Line&) { return Mark{}; }

// The quotes are already off by the time a text is taken here, so the command holds the bare words
// to look for.
Command expect_log(const Line& l) { return ExpectLog{l.text(0)}; }
Command expect_nolog(const Line& l) { return ExpectNoLog{l.text(0)}; }
// N may be 0; a negative N is refused while the line is read.
Command expect_count(const Line& l) { return ExpectCount{l.text(0), l.integer(1, "N", 0)}; }
Command expect_scene(const Line& l) { return ExpectScene{l.integer(0, "N", 0)}; }
Command expect_active(const Line& l) { return ExpectActive{l.path(0), l.flag(1, "the value")}; }
Command expect_sprite(const Line& l) { return ExpectSprite{l.path(0), l.text(1)}; }
Command expect_interactable(const Line& l) { return ExpectInteractable{l.path(0), l.flag(1, "the value")}; }
Command expect_text(const Line& l) { return ExpectText{l.path(0), l.text(1)}; }
Command expect_visible(const Line& l) { return ExpectVisible{l.path(0), l.flag(1, "the value")}; }
Command expect_tag(const Line& l) { return ExpectTag{l.path(0), l.text(1)}; }
Command expect_children(const Line& l) { return ExpectChildren{l.path(0), l.integer(1, "N", 0)}; }
Command expect_points(const Line& l) { return ExpectPoints{l.path(0), l.integer(1, "N", 0)}; }
// The command table lets three or four arguments through, so a size of 4 means TOL was written.
// `expect position A/B 1 2` takes default_position_tolerance; a written TOL may be 0 but not
// negative.
Command expect_position(const Line& l) {
    return ExpectPosition{l.path(0), l.real(1, "X"), l.real(2, "Y"),
                          l.size() == 4 ? l.non_negative(3, "TOL") : default_position_tolerance};
}
// The value stays raw because the parser does not know the field's kind; it is compared only once
// the live field is at hand.
Command expect_field(const Line& l) {
    auto [component, field] = l.dotted(1, "COMPONENT.FIELD");
    return ExpectField{l.path(0), component, field, l.raw(2)};
}
Command expect_static(const Line& l) {
    auto [class_name, field] = l.dotted(0, "CLASS.FIELD");
    return ExpectStatic{class_name, field, l.raw(1)};
}
Command expect_pref(const Line& l) {
    // An empty KEY can only come from a written `""`. fail_here throws, so the return is reached
    // with a real key.
    if (l.text(0).empty()) l.fail_here("empty KEY");
    return ExpectPref{l.text(0), l.pref_value(1)};
}
Command expect_nopref(const Line& l) {
    if (l.text(0).empty()) l.fail_here("empty KEY");
    return ExpectNoPref{l.text(0)};
}
Command expect_fill(const Line& l) {
    return ExpectFill{l.path(0), l.real(1, "VALUE"),
                      l.size() == 3 ? l.non_negative(2, "TOL") : default_fill_tolerance};
}
Command expect_ad(const Line& l) {
    AdKey key = l.ad_key(0);
    // A quoted state is refused even if it spells `shown`. The index found is cast straight to
    // ExpectAd::State, so ad_state_names must keep the order of the enumerators.
    auto state = l.token(1).quoted ? std::nullopt : index_of(ad_state_names, l.text(1));
    if (!state) l.fail_here("the state must be shown, loaded or none, got " + quoted_for_message(l.text(1)));
    return ExpectAd{key, static_cast<ExpectAd::State>(*state)};
}

}  // namespace wrapline::scenario_parse
