/*
 * Passes button presses on to the promotion controller. Each operation looks up the controller's
 * shared instance at the moment of the press instead of keeping a reference, so it reaches
 * whichever controller is current. With no controller around, the press leaves only its log line.
 */
#include "game/crossprom/crosspromo_call_backs.h"

#include "game/crossprom/cross_prom_controller.h"

namespace wrapline {

void CrosspromoCallBacks::reflect(TypeBuilder<CrosspromoCallBacks>& t) {
    t.op("LoadAd", &CrosspromoCallBacks::LoadAd).op("DestroyAd", &CrosspromoCallBacks::DestroyAd)
        .op("DownloadAd", &CrosspromoCallBacks::DownloadAd);
}

void CrosspromoCallBacks::LoadAd() {
    debug_log("load ad");
    if (CrossPromController* controller = CrossPromController::instance.get()) controller->InvokeNewAd();
}

void CrosspromoCallBacks::DestroyAd() {
    debug_log("quit ad");
    if (CrossPromController* controller = CrossPromController::instance.get()) controller->OnQuitClick();
}

void CrosspromoCallBacks::DownloadAd() {
    debug_log("download ad");
    if (CrossPromController* controller = CrossPromController::instance.get()) controller->OnDownloadClick();
}

}  // namespace wrapline
