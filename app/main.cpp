// The program's entry point: the platform first, then the studio's own start-up. Until the shell
// lands it opens the empty main window and runs the message loop; closing the window ends it.
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/messageLoop.h"
#include "platform/window.h"

namespace {

bh::LResult mainWindowProc(bh::WindowHandle window, bh::MessageId message, bh::WParam wParam, bh::LParam lParam) {
    switch (message) {
        case bh::WM_DESTROY: bh::postQuitMessage(0); return 0;
        case bh::WM_ERASEBKGND: return 1;
        default: return bh::defWindowProc(window, message, wParam, lParam);
    }
}

int runMainWindow() {
    bh::initCommonControlsEx(bh::InitCommonControlsInfo{8, 0xFF});
    bh::WindowClass mainClass;
    mainClass.style = bh::CS_DBLCLKS;
    mainClass.proc = &mainWindowProc;
    mainClass.cursor = bh::loadCursor({}, bh::IDC_ARROW);
    mainClass.icon = bh::loadIcon({}, bh::IDI_APPLICATION);
    mainClass.smallIcon = mainClass.icon;
    mainClass.className = L"BrimholtStudioPhase62Window";
    if (!bh::registerClass(mainClass)) {
        bh::messageBox({}, L"Could not register Brimholt Studio window classes.", L"Startup Failed",
                       bh::MB_OK | bh::MB_ICONERROR);
        return 1;
    }
    const bh::WindowHandle main = bh::createWindowEx(
        0, L"BrimholtStudioPhase62Window", L"Brimholt Studio - Phase 65.5.1 Imported Mesh Edit Safety",
        bh::WS_OVERLAPPEDWINDOW | bh::WS_CLIPCHILDREN | bh::WS_CLIPSIBLINGS, bh::CW_USEDEFAULT, bh::CW_USEDEFAULT, 1500,
        860, {}, 0, {}, nullptr);
    if (!main) {
        bh::messageBox({}, L"Could not create Brimholt Studio window.", L"Startup Failed", bh::MB_OK | bh::MB_ICONERROR);
        return 1;
    }
    bh::showWindow(main, bh::SW_SHOWDEFAULT);
    bh::updateWindow(main);
    bh::Msg msg;
    while (bh::getMessage(msg, {}, 0, 0) > 0) {
        bh::translateMessage(msg);
        bh::dispatchMessage(msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (!bh::startPlatform(argc, argv, bh::PlatformMode::Desktop)) return 1;
    const int exitCode = runMainWindow();
    bh::stopPlatform();
    return exitCode;
}
