// Socket notices of the network radio arrive at a window of this folder's own, so that the link works the
// same with or without the main window and its handlers stay together.
#include "net/net_window.h"

#include "net/flex.h"
#include "net/net_radios.h"
#include "net/partner_feed.h"
#include "net/pgxl.h"
#include "net/remote_base.h"
#include "net/tci_client.h"

namespace {

// Routes each socket and host-lookup notice by message number to its link's handler, passing the
// two parameters on unchanged. A new notice needs a case here, or it falls through to the base
// class and its handler never runs.
class NetSocketWnd : public CWnd {
  public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        switch (msg) {
            case WM_SOCK_FLEX_CONNECT:
                return OnSockFlexConnect(wParam, lParam);
            case WM_SOCK_FLEX_READ:
                return OnSockFlexRead(wParam, lParam);
            case WM_SOCK_DISCOVERY:
                return OnSockDiscovery(wParam, lParam);
            case WM_SOCK_METER:
                return OnSockMeterRead(wParam, lParam);
            case WM_SOCK_REMOTE:
                return OnSockRemote(wParam, lParam);
            // This handler and the three lookup handlers below return nothing, so the case itself
            // supplies the result 1.
            case WM_SOCK_REMOTE_CONNECT:
                OnSockRemoteConnect(wParam, lParam);
                return 1;
            case WM_REMOTE_HOST_FOUND:
                OnRemoteHostFound(wParam, lParam);
                return 1;
            case WM_PARTNER_HOST_FOUND:
                OnPartnerHostFound(wParam, lParam);
                return 1;
            case WM_FEED_HOST_FOUND:
                OnFeedHostFound(wParam, lParam);
                return 1;
            case WM_SOCK_LOCAL_UDP:
                return OnSock6(wParam, lParam);
            case WM_SOCK_SOCKHUB:
                return OnSockSockhubRead(wParam, lParam);
            case WM_SOCK_PARTNER:
                return OnSockPartnerRead(wParam, lParam);
            case WM_SOCK_PGXL_CONNECT:
                return OnSockPGXLConnect(wParam, lParam);
            case WM_SOCK_PGXL_READ:
                return OnSockPGXLRead(wParam, lParam);
            default:
                return CWnd::WindowProc(msg, wParam, lParam);
        }
    }
    void OnTimer(UINT_PTR id) override {
        // Timers of several links share this window, so their ids must differ from one another. An
        // id not picked out here goes to NetLinkTimer.
        if (id == kPgxlConnectTimer || id == kPgxlRetryTimer)
            PgxlTimer(id);
        else if (id == kRemotePendingTimer)
            RemotePendingTimer();
        else
            NetLinkTimer(id);
    }
};

}  // namespace

CWnd* NetWindow() {
    // The initializer runs on the first call only, and later calls return the same pointer. The
    // object is never deleted, so sockets and timers can keep using the window until the program
    // ends.
    static NetSocketWnd* wnd = [] {
        auto* w = new NetSocketWnd;
        w->CreateMessageOnly();
        return w;
    }();
    return wnd;
}
