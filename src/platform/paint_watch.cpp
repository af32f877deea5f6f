// Paint watchers: a measurement hook that tells when a window starts painting, so that the time from a
// radio's report to the readout the operator sees can be taken at the repaint itself.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

#include "platform/internal/wnd_impl.h"
#include "platform/render.h"

namespace {

class PaintWatcher : public QObject {
  public:
    PaintWatcher(QWidget* widget, std::function<void()> painted)
        : QObject(widget), m_painted(std::move(painted)) {
        setObjectName(QStringLiteral("rigdesk-paint-watcher"));
    }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_painted) m_painted();
        return QObject::eventFilter(target, event);
    }

  private:
    std::function<void()> m_painted;
};

}  // namespace

void platform::WatchPaints(CWnd* wnd, std::function<void()> painted) {
    WndImpl* impl = wndimpl::Impl(wnd);
    if (!impl) return;
    QWidget* widget = impl->native ? impl->native : static_cast<QWidget*>(impl->client);
    if (!widget) return;
    for (QObject* old : widget->children())
        if (old->objectName() == QStringLiteral("rigdesk-paint-watcher")) {
            widget->removeEventFilter(old);
            delete old;
            break;
        }
    if (!painted) return;
    widget->installEventFilter(new PaintWatcher(widget, std::move(painted)));
}
