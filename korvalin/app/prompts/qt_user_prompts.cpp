/*
 * Puts the program's questions on screen as modal Qt dialogs and turns how each one ended into an
 * answer. Message boxes are built afresh in Ask, which repeats a box until it has a usable answer;
 * file, choice and input dialogs are kept and run through RunModal. Both paths enter the dialog in
 * the shared list of open ones while it runs. Dismiss sets a flag and rejects everything in that
 * list, and both paths test the flag before and after their modal loop, so a late answer is not
 * taken for the user's.
 */
#include "prompts/qt_user_prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "dialogs/about_box_form.h"
#include "dialogs/edit_dialog_form.h"
#include "dialogs/info_form.h"
#include "dialogs/radio_dialog.h"
#include "prompts/file_filter.h"
#include "prompts/prompt_texts.h"

namespace korvalin {
namespace {

const QString kWarningTitle = QStringLiteral("Warning");
const QString kConfirmTitle = QStringLiteral("Confirm");
const QString kInformationTitle = QStringLiteral("Information");
const QString kErrorTitle = QStringLiteral("Error");

// A message box that knows whether the user closed it with the window's close button: that is
// "no choice", unlike a box ended from outside.
class PromptBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;
    bool closedByUser = false;

  protected:
    void closeEvent(QCloseEvent* event) override {
        closedByUser = true;
        QMessageBox::closeEvent(event);
    }
};

// Keeps a modal dialog in the list of open ones while it runs.
class OpenDialog {
  public:
    // Entries are removed from the back without looking, so these objects must end in the reverse
    // order of their creation. Living on the stack around a modal loop gives that order, since an
    // inner loop returns before the outer one.
    OpenDialog(std::vector<QPointer<QDialog>>& open, QDialog& dialog) : open_(open) {
        open_.emplace_back(&dialog);
    }
    ~OpenDialog() { open_.pop_back(); }
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;

  private:
    std::vector<QPointer<QDialog>>& open_;
};

// A box is narrow by default: a line per port (a device path and what happened there) is better
// read unbroken, as far as the screen allows.
void WidenForLines(QLabel& label, const QString& text) {
    const QFontMetrics metrics(label.font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const QScreen* screen = label.screen();
    const int most = screen != nullptr ? screen->availableGeometry().width() * 3 / 5 : 640;
    label.setMinimumWidth(std::min(widest, most));
}

}  // namespace

// The four dialogs are children of the window, which deletes them; the raw pointers here own
// nothing.
QtUserPrompts::QtUserPrompts(QWidget& window, std::function<void()> showPromptHelp)
    : window_(window),
      showPromptHelp_(std::move(showPromptHelp)),
      radioDialog_(new TRadioDialog(&window)),
      editDialog_(new TEditDialogForm(&window)),
      infoForm_(new TInfoForm(&window)),
      aboutBox_(new TAboutBoxForm(&window)) {}

QWidget* QtUserPrompts::SetOwner(QWidget* owner) {
    // The owner is held in a QPointer, so a window destroyed in the meantime comes back as null
    // instead of a dangling pointer.
    QWidget* previous = owner_;
    owner_ = owner;
    return previous;
}

QWidget& QtUserPrompts::FileDialogParent() const {
    return owner_ && owner_->isVisible() ? *owner_ : window_;
}

QWidget& QtUserPrompts::BoxParent() const {
    if (owner_ && owner_->isVisible()) {
        return *owner_;
    }
    // A box asked for by the main window while the user works in one of its dialogs or the
    // engineering window opens over that one.
    QWidget* active = QApplication::activeWindow();
    // Climbs from the active window to see whether it belongs to the main window. With no active
    // window, or one outside that family, the main window is used.
    for (const QWidget* ancestor = active; ancestor != nullptr;
         ancestor = ancestor->parentWidget()) {
        if (ancestor == &window_) {
            return *active;
        }
    }
    return window_;
}

QFileDialog& QtUserPrompts::Dialog(QFileDialog*& dialog, const char* name,
                                   QFileDialog::AcceptMode mode) {
    // `dialog` refers to the caller's member, so the first call fills it and later calls return
    // the same object, leaving `name` and `mode` unused.
    if (dialog == nullptr) {
        dialog = new QFileDialog(&window_);
        dialog->setObjectName(QString::fromLatin1(name));
        dialog->setAcceptMode(mode);
        dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                            : QFileDialog::AnyFile);
    }
    return *dialog;
}

std::optional<std::size_t> QtUserPrompts::Ask(QMessageBox::Icon icon, const QString& title,
                                              const QString& text,
                                              const std::vector<Button>& buttons,
                                              std::optional<std::size_t> escapeChoice,
                                              const QString& more) {
    if (dismissed_) {
        return std::nullopt;
    }
    PromptBox box(icon, title, text, QMessageBox::NoButton, &BoxParent());
    if (!more.isEmpty()) {
        box.setInformativeText(more);
        // Device paths are the user's and may hold anything a rich text would take for markup.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            label->setTextFormat(Qt::PlainText);
            WidenForLines(*label, more);
        }
    }
    // Kept in the order of `buttons`, so a position here is the index that is returned.
    std::vector<QAbstractButton*> added;
    for (const Button& button : buttons) {
        added.push_back(box.addButton(button.text, button.role));
    }
    // Escape and the window's close button land on this invisible button, so that they are
    // seen as "no choice" instead of picking No or Cancel.
    QPushButton* noChoice = box.addButton(QStringLiteral("NoChoice"), QMessageBox::RejectRole);
    noChoice->setObjectName(QStringLiteral("NoChoice"));
    noChoice->hide();
    box.setEscapeButton(noChoice);
    QAbstractButton* clicked = nullptr;
    // A click is recorded here rather than read from the result of exec(), so that a box ended
    // from outside leaves the pointer null and can be told from an answer.
    QObject::connect(&box, &QMessageBox::buttonClicked,
                     [&clicked](QAbstractButton* button) { clicked = button; });
    const OpenDialog open(open_, box);
    for (;;) {
        // The same box runs again after Help or an unanswered close, so what the previous round
        // left must be cleared or it would count as a new answer.
        clicked = nullptr;
        box.closedByUser = false;
        box.exec();
        // Closing the window may leave no click recorded. The flag turns that into the invisible
        // button, so it is treated just like Escape.
        if (box.closedByUser && clicked == nullptr) {
            clicked = noChoice;
        }
        if (clicked == nullptr || dismissed_) {
            return std::nullopt;  // ended from outside: asking again would return at once, forever
        }
        if (clicked == noChoice && escapeChoice) {
            return *escapeChoice;
        }
        // The invisible button is not in `added`: without an escape choice no entry matches, the
        // loop runs out and the box is shown again.
        for (std::size_t i = 0; i < added.size(); ++i) {
            if (clicked != added[i]) {
                continue;
            }
            if (buttons[i].role == QMessageBox::HelpRole && showPromptHelp_) {
                showPromptHelp_();
                // Leaves only the inner loop, so the box comes back after the help was opened.
                break;
            }
            return i;
        }
    }
}

SearchFailedChoice QtUserPrompts::CannotDetect(const QString& triedPorts) {
    // No escape choice is given, so Escape shows the box again.
    const std::optional<std::size_t> chosen =
        Ask(QMessageBox::Warning, kWarningTitle, kCannotDetectText,
            {{QStringLiteral("&Retry"), QMessageBox::AcceptRole},
             {QStringLiteral("&Ignore"), QMessageBox::RejectRole},
             {QStringLiteral("&Help"), QMessageBox::HelpRole}},
            std::nullopt, triedPorts);
    // An empty result never equals 0, so a dismissed box counts as Ignore.
    return chosen == 0u ? SearchFailedChoice::Retry : SearchFailedChoice::Ignore;
}

RecoveryChoice QtUserPrompts::CommunicationError() {
    // Follows the order of the buttons below, not that of the enum: Yes 0, No 1, All 2. Changing
    // one order means changing the other.
    static constexpr RecoveryChoice kChoices[] = {
        RecoveryChoice::Reconnect, RecoveryChoice::DemoMode, RecoveryChoice::SearchAll};
    constexpr std::size_t kNo = 1;
    const std::optional<std::size_t> chosen =
        Ask(QMessageBox::Warning, kWarningTitle, kCommunicationErrorText,
            {{QStringLiteral("&Yes"), QMessageBox::YesRole},
             {QStringLiteral("&No"), QMessageBox::NoRole},
             {QStringLiteral("&All"), QMessageBox::AcceptRole},
             {QStringLiteral("&Help"), QMessageBox::HelpRole}});
    // An ended box gives no index and falls back to No, which is demo mode.
    return kChoices[chosen.value_or(kNo)];
}

bool QtUserPrompts::ConfirmClose() {
    // Escape gives index 1, the second button. That and an ended box both differ from 0, so only
    // Yes returns true.
    return Ask(QMessageBox::Question, kConfirmTitle, kCloseConfirmText,
               {{QStringLiteral("&Yes"), QMessageBox::YesRole},
                {QStringLiteral("&No"), QMessageBox::NoRole}},
               1) == 0u;
}

bool QtUserPrompts::ConfirmWarning(const QString& text) {
    return Ask(QMessageBox::Warning, kWarningTitle, text,
               {{QStringLiteral("OK"), QMessageBox::AcceptRole},
                {QStringLiteral("Cancel"), QMessageBox::RejectRole}},
               1) == 0u;
}

void QtUserPrompts::Information(const QString& text) {
    // The escape choice 0 makes Escape the same as OK; without it the box would keep coming back.
    Ask(QMessageBox::Information, kInformationTitle, text,
        {{QStringLiteral("OK"), QMessageBox::AcceptRole}}, 0);
}

void QtUserPrompts::Warning(const QString& text) {
    Ask(QMessageBox::Warning, kWarningTitle, text,
        {{QStringLiteral("OK"), QMessageBox::AcceptRole}}, 0);
}

void QtUserPrompts::Error(const QString& text) {
    Ask(QMessageBox::Critical, kErrorTitle, text, {{QStringLiteral("OK"), QMessageBox::AcceptRole}},
        0);
}

std::optional<QString> QtUserPrompts::RunFileDialog(QFileDialog& dialog,
                                                    const FileDialogRequest& request) {
    // Reparented only when the parent differs. The flags are passed along because setParent
    // without them would clear the window flags and embed the dialog in its parent as a plain
    // child widget.
    if (QWidget& parent = FileDialogParent(); dialog.parentWidget() != &parent) {
        dialog.setParent(&parent, dialog.windowFlags());
    }
    // The dialog is shared by all requests of its mode, so title, filters and suffix are set each
    // time, an empty suffix included, or the last request's would remain.
    dialog.setWindowTitle(request.title);
    dialog.setNameFilters(QtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!RunModal(dialog) || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

bool QtUserPrompts::RunModal(QDialog& dialog) {
    if (dismissed_) {
        return false;
    }
    const OpenDialog open(open_, dialog);
    // Tested again after exec(), since Dismiss can come while the loop is running.
    return dialog.exec() == QDialog::Accepted && !dismissed_;
}

void QtUserPrompts::ShowModeless(QDialog& dialog) {
    // Raising and activating matter when the dialog is already visible behind another window,
    // where show() alone changes nothing.
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

std::optional<int> QtUserPrompts::Choose(const ChoicePrompt& prompt) {
    // The dialog is kept between uses, so it is set up for this prompt before it runs.
    radioDialog_->SetUp(prompt);
    if (!RunModal(*radioDialog_)) {
        return std::nullopt;
    }
    return radioDialog_->Selected();  // OK with nothing chosen changes nothing, as Cancel
}

std::optional<QString> QtUserPrompts::Input(const InputPrompt& prompt) {
    editDialog_->SetUp(prompt);
    if (!RunModal(*editDialog_)) {
        return std::nullopt;
    }
    return editDialog_->Text();
}

void QtUserPrompts::ShowElectronicsInfo(const ElectronicsInfoTexts& texts) {
    if (!dismissed_) {
        infoForm_->Fill(texts);
        ShowModeless(*infoForm_);
    }
}

void QtUserPrompts::ShowAbout(const AboutTexts& texts) {
    if (!dismissed_) {
        aboutBox_->Fill(texts);
        ShowModeless(*aboutBox_);
    }
}

void QtUserPrompts::Dismiss() {
    // Set before any dialog is rejected, so that code resumed by an ending loop finds it and opens
    // nothing new.
    dismissed_ = true;
    // Innermost first, so that each modal loop ends in the order it was entered.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        // A dialog destroyed in the meantime reads as null. Rejecting only tells a loop to end;
        // entries leave the list later, as each exec() returns, so it is not changed during this
        // walk.
        if (*it) {
            (*it)->reject();
        }
    }
    infoForm_->hide();
    aboutBox_->hide();
}

std::optional<QString> QtUserPrompts::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(Dialog(openDialog_, "OpenDialog1", QFileDialog::AcceptOpen), request);
}

std::optional<QString> QtUserPrompts::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(Dialog(saveDialog_, "SaveDialog1", QFileDialog::AcceptSave), request);
}

}  // namespace korvalin
