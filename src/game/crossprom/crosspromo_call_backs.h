#pragma once
// Button aid: opens or closes the promotion from a scene binding.

#include "engine/runtime.h"

namespace wrapline {

class CrosspromoCallBacks : public Component {
public:
    static constexpr const char* kTypeName = "CrosspromoCallBacks";
    static void reflect(TypeBuilder<CrosspromoCallBacks>& t);
    void LoadAd();
    void DestroyAd();
    // The panel's download button, for a scene whose controller came from
    // an earlier scene.
    void DownloadAd();
};

}  // namespace wrapline
