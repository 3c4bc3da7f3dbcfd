#pragma once
// Drives modal dialogs from a test: every time a dialog window is shown, the next step runs on
// it from the event loop (the dialog's own exec loop). A dialog shown again after being closed
// counts as a new showing.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

namespace korvalin::testing_support {

class ModalScript : public QObject {
  public:
    using Step = std::function<void(QDialog&)>;

    explicit ModalScript(std::deque<Step> steps) : steps_(std::move(steps)) {
        qApp->installEventFilter(this);
    }
    ~ModalScript() override { qApp->removeEventFilter(this); }

    int Shown() const { return shown_; }
    bool Done() const { return steps_.empty(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog != nullptr && dialog->isWindow()) {
            ++shown_;
            if (!steps_.empty()) {
                Step step = std::move(steps_.front());
                steps_.pop_front();
                QPointer<QDialog> target(dialog);
                QTimer::singleShot(0, dialog, [target, step] {
                    if (target) {
                        step(*target);
                    }
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::deque<Step> steps_;
    int shown_ = 0;
};

}  // namespace korvalin::testing_support
