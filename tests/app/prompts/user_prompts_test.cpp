// The prompts as real message boxes: exact texts, icons and buttons; the two search prompts
// come back when closed without a choice and keep open for Help. The filter conversion of the
// file dialogs.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "bvcmds.h"
#include "core/commands/about_texts.h"

#include "core/acquisition/acquisition_store.h"
#include "core/engineering/engineering_entries.h"
#include "core/plots/plot_settings_entry.h"
#include "dialogs/engineering_display_form.h"
#include "dialogs/plot_settings_form.h"
#include "modal_script.h"
#include "platform/qt_text.h"
#include "prompts/file_filter.h"
#include "prompts/guarded_prompts.h"
#include "prompts/prompt_texts.h"
#include "prompts/qt_user_prompts.h"

using namespace korvalin;
using korvalin::testing_support::ModalScript;

namespace {

// Answers real dialogs from a script and checks both what they showed and what the prompt call
// returned. The helpers here build the steps of a ModalScript; a step receives the open dialog,
// copies its contents into variables of the test and then presses, closes or leaves it. A modal
// prompt blocks its caller, so the script has to exist before the call and the comparisons come
// after it. A dialog of the wrong kind, or a missing button or child, ends the run through qFatal,
// because the step could not go on and the call would keep waiting.
QMessageBox& Box(QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) {
        qFatal("expected a message box, got %s", dialog.metaObject()->className());
    }
    return *box;
}

// Sorting makes the result independent of the button order, which differs between platforms.
// Hidden buttons are left out, and the ampersand of a shortcut stays in the text, as in "&Help".
QStringList VisibleButtons(QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) {
        if (!button->isHidden()) {
            texts << button->text();
        }
    }
    texts.sort();
    return texts;
}

// A step that checks what the box shows, then presses the button with `text`.
ModalScript::Step Press(const QString& text, QStringList* seenButtons = nullptr,
                        QString* seenText = nullptr, QMessageBox::Icon* seenIcon = nullptr) {
    // The step keeps copies of the text and of the pointers, so it may run after Press has
    // returned. The variables pointed to must still exist when it runs.
    return [=](QDialog& dialog) {
        QMessageBox& box = Box(dialog);
        if (seenButtons)
            *seenButtons = VisibleButtons(box);
        if (seenText)
            *seenText = box.text();
        if (seenIcon)
            *seenIcon = box.icon();
        // The click comes after the captures because it can end the box. The text has to match in
        // full, ampersand included: "&Yes" finds a button that "Yes" would not.
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        qFatal("no button %s", qPrintable(text));
    };
}

// The key goes to the dialog itself, so the dialog's own handling of Escape decides whether this
// counts as an answer.
ModalScript::Step PressEscape() {
    return [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
}

// Goes through the close event, as the title bar's close button does, which is a separate way out
// from the Escape key.
ModalScript::Step CloseWindow() {
    return [](QDialog& dialog) { dialog.close(); };
}

// Searches the whole tree below the parent, and both the object name and the type must match.
// Renaming a widget in a form, or changing its class, therefore stops these tests with the name
// that was not found.
template <typename T>
T& Child(QWidget& parent, const char* name) {
    auto* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        qFatal("no %s in %s", name, qPrintable(parent.objectName()));
    }
    return *child;
}

// The step keeps only the pointer to the name, so callers must pass a string that outlives the
// script, such as a literal.
ModalScript::Step Click(const char* button) {
    return [button](QDialog& dialog) { Child<QPushButton>(dialog, button).click(); };
}

// What the choice prompt showed when it opened.
struct ChoiceSeen {
    QString caption;
    QString warning;
    QStringList items;
    // Stays -1 when no radio button is checked. SeeChoice does not reset it, so each use starts
    // from a fresh ChoiceSeen.
    int checked = -1;
};

// Records the dialog first and runs the next step last, since that step ends the dialog. The
// record is held by reference and must outlive the script, while the next step is copied.
ModalScript::Step SeeChoice(ChoiceSeen& seen, ModalScript::Step then) {
    return [&seen, then](QDialog& dialog) {
        seen.caption = dialog.windowTitle();
        seen.warning = Child<QLabel>(dialog, "warning").text();
        seen.items.clear();
        const auto items = Child<QWidget>(dialog, "RadioGroup1").findChildren<QRadioButton*>();
        // The position in this list is what gets compared with the preselected index, so it counts
        // from 0 in the order the buttons are found.
        for (int i = 0; i < items.size(); ++i) {
            seen.items << items[i]->text();
            if (items[i]->isChecked()) {
                seen.checked = i;
            }
        }
        then(dialog);
    };
}

// The last value is the preselected item, counted from 0: 2 selects "third", and pressing OK at
// once must return 2.
const ChoicePrompt kChoice{"Choose New Maximum Output Frequency",
                           "Warning:  Changing the output frequency while operating in closed loop "
                           "control is not recommended.",
                           {"first", "second", "third"},
                           2};

}  // namespace

// Qt Test runs these slots in the order they are declared and feeds each one from the slot of the
// same name ending in _data, if there is one. The order matters for the last test, which quits the
// application.
class UserPromptsTest : public QObject {
    Q_OBJECT

  private slots:
    // The plot settings dialog and the engineering window stay on top: a box over the main
    // window could open under them and hold the input unseen. A box opens over the window that
    // asks, and one the main window asks opens over the window the user works in.
    void boxesOpenOverTheWindowThatAsks() {
        QMainWindow window;
        window.resize(800, 600);
        window.show();
        // The main window and both forms ask through this one object, so the object alone cannot
        // tell whose box it is. The expected parents show that the asking or the active window
        // decides.
        GuardedPrompts prompts(std::make_unique<QtUserPrompts>(window, [] {}));
        TPlotSettingsForm plotSettings(window, prompts);
        TEngineeringDisplay engineering(window, prompts);
        const AcquisitionStore store;
        plotSettings.ShowFor(MainView::EncoderSignal, Settings{}, UnitState{}, store);
        engineering.SetWritesEnabled(true);
        engineering.show();
        QList<QWidget*> parents;
        QStringList texts;
        // Captures by reference, so the four copies in the script append to the same two lists, in
        // the order the boxes open. Press only builds a step; the second pair of brackets runs it
        // on this dialog.
        auto seeAndPressOk = [&](QDialog& dialog) {
            parents << dialog.parentWidget();
            texts << Box(dialog).text();
            Press(QStringLiteral("OK"))(dialog);
        };
        ModalScript script({seeAndPressOk, seeAndPressOk, seeAndPressOk, seeAndPressOk});

        // The first two boxes come from the forms themselves: applying 4 brings up the plot
        // settings warning, and writing C1 brings up the invalid register message. Each must have
        // its own form as parent.
        Child<QLineEdit>(plotSettings, "displaybox").setText(QStringLiteral("4"));
        Child<QPushButton>(plotSettings, "applybutton").click();
        Child<QLineEdit>(engineering, "WriteRegisterBox").setText(QStringLiteral("C1"));
        Child<QPushButton>(engineering, "WriteRegisterButton").click();
        engineering.activateWindow();
        // Activation is asynchronous on most window systems. Without the wait, the warning could
        // be asked while another window is still the active one, and the parent would be the wrong
        // one.
        QVERIFY(QTest::qWaitForWindowActive(&engineering));
        prompts.Warning(QStringLiteral("asked while the engineering window is active"));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        prompts.Warning(QStringLiteral("asked while the main window is active"));

        QCOMPARE(script.Shown(), 4);
        QCOMPARE(texts,
                 (QStringList{ToQString(kPlotSettingsWarning), ToQString(kInvalidRegisterData),
                              "asked while the engineering window is active",
                              "asked while the main window is active"}));
        // The engineering window appears twice: once for its own message and once as the active
        // window when the prompt was asked directly.
        QCOMPARE(parents, (QList<QWidget*>{&plotSettings, &engineering, &engineering, &window}));
    }

    void nameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // The input is a run of description and pattern pairs split by bars. A description that
        // already ends in its pattern does not get it a second time, and *.* becomes *, which in
        // Qt also matches names without a dot.
        QTest::newRow("save") << "Korvalin Encoder Data (*.lis)|*.lis|All Files (*.*)|*.*"
                              << QStringList{"Korvalin Encoder Data (*.lis)", "All Files (*)"};
        // Five pairs and a closing bar must give five filters, with no empty sixth one.
        QTest::newRow("load, trailing bar")
            << "All Files (*.*)|*.*|Korvalin Setup and Status Data (*.man)|*.man|"
               "Korvalin Position/Velocity Data (*.pos)|*.pos|"
               "Korvalin Signal Strength Data (*.str)|*.str|Korvalin Encoder Data (*.lis)|*.lis|"
            << QStringList{"All Files (*)", "Korvalin Setup and Status Data (*.man)",
                           "Korvalin Position/Velocity Data (*.pos)",
                           "Korvalin Signal Strength Data (*.str)",
                           "Korvalin Encoder Data (*.lis)"};
        // The description has no brackets of its own, so the patterns are added to it, with the
        // semicolon between them turned into the space Qt expects.
        QTest::newRow("description without patterns in it")
            << "Data files|*.man;*.pos" << QStringList{"Data files (*.man *.pos)"};
        QTest::newRow("empty patterns dropped") << "Nothing|" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void nameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(QtNameFilters(filter), expected);
    }

    // Closing, Escape and Help all leave the prompt up; only Retry or Ignore answer it.
    void cannotDetectAsksUntilAnswered() {
        QMainWindow window;
        int helpShown = 0;
        QtUserPrompts prompts(window, [&] { ++helpShown; });
        QStringList buttons;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString triedShown;
        bool triedPlain = false;
        const auto seeTried = [&](QDialog& dialog) {
            triedShown = Box(dialog).informativeText();
            // QMessageBox gives no access to the text format of its informative text, so the label
            // is looked up by the name Qt gives it. If it is not found, triedPlain stays false and
            // the test fails.
            const auto* label = Box(dialog).findChild<QLabel*>("qt_msgbox_informativelabel");
            triedPlain = label != nullptr && label->textFormat() == Qt::PlainText;
            Press("&Ignore", &buttons, &text, &icon)(dialog);
        };
        // Markup in a device path is shown as it is written.
        const QString tried = QStringLiteral("Ports tried:\nCOM1 (/tmp/<b>x</b>): opened");
        // One call to CannotDetect runs through all four steps. The first three do not answer it,
        // and Help also runs the callback once; Ignore then ends it, hence four showings and one
        // help call.
        ModalScript script({CloseWindow(), PressEscape(), Press("&Help"), seeTried});
        QCOMPARE(prompts.CannotDetect(tried), SearchFailedChoice::Ignore);
        QVERIFY(script.Done());
        QCOMPARE(script.Shown(), 4);
        QCOMPARE(helpShown, 1);
        // The fixed text first, then what the search tried.
        QCOMPARE(text, kCannotDetectText);
        QCOMPARE(triedShown, tried);
        QVERIFY(triedPlain);
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, (QStringList{"&Help", "&Ignore", "&Retry"}));

        ModalScript retry({Press("&Retry")});
        QCOMPARE(prompts.CannotDetect(QString()), SearchFailedChoice::Retry);
    }

    void communicationErrorChoices_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("choice");
        // The choice travels as an int, which Qt Test can store and print without knowing the
        // enum.
        QTest::newRow("Yes") << "&Yes" << int(RecoveryChoice::Reconnect);
        QTest::newRow("No") << "&No" << int(RecoveryChoice::DemoMode);
        QTest::newRow("All") << "&All" << int(RecoveryChoice::SearchAll);
    }
    void communicationErrorChoices() {
        QFETCH(QString, button);
        QFETCH(int, choice);
        QMainWindow window;
        int helpShown = 0;
        QtUserPrompts prompts(window, [&] { ++helpShown; });
        QStringList buttons;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Escape must not count as No here.
        ModalScript script({PressEscape(), Press("&Help"), Press(button, &buttons, &text, &icon)});
        QCOMPARE(int(prompts.CommunicationError()), choice);
        QCOMPARE(script.Shown(), 3);
        QCOMPARE(helpShown, 1);
        QCOMPARE(text, kCommunicationErrorText);
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, (QStringList{"&All", "&Help", "&No", "&Yes"}));
    }

    void confirmClose() {
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        QStringList buttons;
        QString text;
        ModalScript yes({Press("&Yes", &buttons, &text)});
        QVERIFY(prompts.ConfirmClose());
        // The comparison is exact, and the text ends in a space.
        QCOMPARE(text, QStringLiteral("Close Korvalin Software? "));
        QCOMPARE(buttons, (QStringList{"&No", "&Yes"}));
        ModalScript no({Press("&No")});
        QVERIFY(!prompts.ConfirmClose());
        // Escaping the question keeps the program running.
        ModalScript escape({PressEscape()});
        QVERIFY(!prompts.ConfirmClose());
        // One showing is enough: unlike the two search prompts, this question takes Escape as an
        // answer.
        QCOMPARE(escape.Shown(), 1);
    }

    void warningInformationError() {
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        QStringList buttons;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ModalScript ok({Press("OK", &buttons, &text, &icon)});
        QVERIFY(prompts.ConfirmWarning(QStringLiteral("Reset?")));
        QCOMPARE(buttons, (QStringList{"Cancel", "OK"}));
        QCOMPARE(icon, QMessageBox::Warning);
        ModalScript cancel({PressEscape()});
        QVERIFY(!prompts.ConfirmWarning(QStringLiteral("Reset?")));

        ModalScript info({Press("OK", &buttons, &text, &icon)});
        prompts.Information(QStringLiteral("Encoder Signal Data successfully loaded"));
        QCOMPARE(text, QStringLiteral("Encoder Signal Data successfully loaded"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(buttons, QStringList{"OK"});

        // Error returns nothing to compare, so the test checks that it was shown once and that
        // Escape is enough to end it.
        ModalScript error({PressEscape()});
        prompts.Error(QStringLiteral("Invalid Korvalin Software File Type"));
        QCOMPARE(error.Shown(), 1);
    }

    // The exit was confirmed: a prompt on screen closes with the answer that changes nothing,
    // and later ones are not shown at all.
    void dismissEndsThePromptsOnScreen() {
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        ModalScript script({[&](QDialog&) {
            // The second prompt opens from within the step of the first, so both are on screen
            // when Dismiss is called. The inner one has to return before the outer one can.
            ModalScript inner({[&](QDialog&) { prompts.Dismiss(); }});
            // On failure QVERIFY returns from this lambda only. The failure is still recorded, and
            // the outer test carries on.
            QVERIFY(!prompts.ConfirmClose());
        }});
        // Escape leaves this prompt open, so the demo mode answer here comes from Dismiss.
        QCOMPARE(prompts.CommunicationError(), RecoveryChoice::DemoMode);
        // The script has one step but counts two showings, because the nested question is
        // included. The count is still 2 after the later prompts, which shows that they returned
        // their answers without opening a box.
        QCOMPARE(script.Shown(), 2);
        QCOMPARE(prompts.CannotDetect(QString()), SearchFailedChoice::Ignore);
        QVERIFY(!prompts.ConfirmWarning(QStringLiteral("Reset?")));
        QCOMPARE(script.Shown(), 2);
    }

    // The choice prompt shows the caption, warning and items it was given with the given item
    // selected. OK gives the chosen item; Cancel, Escape and OK with no item chosen give nothing.
    void choicePrompt_data() {
        QTest::addColumn<bool>("preselected");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");  // -1: nothing
        QTest::newRow("OK") << true << "OKBtn" << 2;
        // Item 0 is a real answer and must not be confused with nothing chosen.
        QTest::newRow("another item, OK") << true << "RadioItem0" << 0;
        QTest::newRow("OK with none chosen") << false << "OKBtn" << -1;
        QTest::newRow("Cancel") << true << "CancelBtn" << -1;
        QTest::newRow("Escape") << true << "Escape" << -1;
    }
    void choicePrompt() {
        QFETCH(bool, preselected);
        QFETCH(QString, action);
        QFETCH(int, answer);
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        // An earlier use with more items: its items go.
        ModalScript earlier({Click("CancelBtn")});
        ChoicePrompt longer = kChoice;
        // The first call has four items and the next one three. If the radio buttons of the first
        // call were left over, "fourth" would turn up in seen.items.
        longer.items.push_back("fourth");
        QCOMPARE(prompts.Choose(longer), std::nullopt);

        ChoicePrompt prompt = kChoice;
        if (!preselected) {
            prompt.selected.reset();
        }
        ChoiceSeen seen;
        // The action is either the Escape key, a radio button followed by OK, or the name of a
        // button to press. It is copied into the step.
        ModalScript script({SeeChoice(seen, [action](QDialog& dialog) {
            if (action == QStringLiteral("Escape")) {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else if (action.startsWith(QStringLiteral("RadioItem"))) {
                Child<QRadioButton>(dialog, qPrintable(action)).click();
                Child<QPushButton>(dialog, "OKBtn").click();
            } else {
                Child<QPushButton>(dialog, qPrintable(action)).click();
            }
        })});
        const std::optional<int> chosen = prompts.Choose(prompt);
        // A negative answer in the table becomes an empty optional; 0 and 2 become optionals
        // holding that index.
        QCOMPARE(chosen, answer < 0 ? std::nullopt : std::optional<int>(answer));
        QCOMPARE(seen.caption, QString::fromStdString(kChoice.caption));
        QCOMPARE(seen.warning, QString::fromStdString(kChoice.warning));
        QCOMPARE(seen.items, (QStringList{"first", "second", "third"}));
        QCOMPARE(seen.checked, preselected ? 2 : -1);
    }

    // The input prompt: caption, text, the information line shown, the warning lines; OK gives
    // what was typed, Escape nothing.
    void inputPrompt() {
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        const InputPrompt prompt{"Input New Interpolation Level",
                                 "256",
                                 "Enter an integer between 4 and 256",
                                 {"first line", "second line"}};
        QString caption;
        QString text;
        QString information;
        bool informationShown = false;
        QString warning;
        // Everything is read before the box is overwritten. The preset 256 and the typed 100
        // differ, so the returned value can only be the typed one.
        ModalScript ok({[&](QDialog& dialog) {
            caption = dialog.windowTitle();
            QLineEdit& box = Child<QLineEdit>(dialog, "EditBox");
            text = box.text();
            information = Child<QLabel>(dialog, "Information").text();
            informationShown = Child<QLabel>(dialog, "Information").isVisible();
            warning = Child<QTextEdit>(dialog, "Warning").toPlainText();
            box.setText(QStringLiteral("100"));
            Child<QPushButton>(dialog, "OKBtn").click();
        }});
        QCOMPARE(prompts.Input(prompt), std::optional<QString>(QStringLiteral("100")));
        QCOMPARE(caption, QStringLiteral("Input New Interpolation Level"));
        QCOMPARE(text, QStringLiteral("256"));
        QCOMPARE(information, QStringLiteral("Enter an integer between 4 and 256"));
        QVERIFY(informationShown);
        // The warning lines are joined by a line break, with none after the last.
        QCOMPARE(warning, QStringLiteral("first line\nsecond line"));

        ModalScript escape({PressEscape()});
        QCOMPARE(prompts.Input(prompt), std::nullopt);
        ModalScript cancel({Click("CancelBtn")});
        QCOMPARE(prompts.Input(prompt), std::nullopt);
    }

    // The information dialog and the about box show without waiting, keep their texts until
    // shown again, hide on OK, and close for good at the exit.
    void informationAndAbout() {
        QMainWindow window;
        window.show();
        QtUserPrompts prompts(window, [] {});
        ElectronicsInfoTexts texts;
        texts.typeLine = "Korvalin Electronics Type:  Orla-x";
        texts.controllerVersion = "0123";
        texts.interpVersion = "0225";
        texts.powerOnTime = "5  hours";
        texts.powerOnCycles = "87";
        texts.baudRate = "38400";
        texts.comPort = "COM3";
        // No script is needed here: the call returns while the dialog stays open, and the test
        // reads its widgets directly.
        prompts.ShowElectronicsInfo(texts);
        // The form is found below the main window, and this reference is used to the end of the
        // test. Hiding it with OK must therefore not delete it, and showing it again must reuse
        // the same form.
        auto& info = Child<QDialog>(window, "InfoForm");
        QVERIFY(info.isVisible());
        QVERIFY(!info.isModal());
        QCOMPARE(info.windowTitle(), QStringLiteral("Korvalin Electronics Information"));
        QCOMPARE(Child<QLabel>(info, "ElectronicsTypeLabel").text(),
                 QStringLiteral("Korvalin Electronics Type:  Orla-x"));
        QCOMPARE(Child<QLineEdit>(info, "ControllerVersionBox").text(), QStringLiteral("0123"));
        QCOMPARE(Child<QLineEdit>(info, "InterpVersionBox").text(), QStringLiteral("0225"));
        QCOMPARE(Child<QLineEdit>(info, "PowerOnTimeBox").text(), QStringLiteral("5  hours"));
        QCOMPARE(Child<QLineEdit>(info, "PowerOnCyclesBox").text(), QStringLiteral("87"));
        QCOMPARE(Child<QLabel>(info, "BaudRate").text(), QStringLiteral("38400"));
        QCOMPARE(Child<QLabel>(info, "ComPort").text(), QStringLiteral("COM3"));
        // A model the dialog does not know leaves the model line as it was.
        texts.typeLine.reset();
        // The changed time proves that the second call did refresh the dialog, so the kept model
        // line is not just the result of a call that did nothing.
        texts.powerOnTime = "6  hours";
        prompts.ShowElectronicsInfo(texts);
        QCOMPARE(Child<QLabel>(info, "ElectronicsTypeLabel").text(),
                 QStringLiteral("Korvalin Electronics Type:  Orla-x"));
        QCOMPARE(Child<QLineEdit>(info, "PowerOnTimeBox").text(), QStringLiteral("6  hours"));
        Child<QPushButton>(info, "OkButton").click();
        QVERIFY(!info.isVisible());

        prompts.ShowAbout(ProgramAboutTexts(DLLVersion()));
        auto& about = Child<QDialog>(window, "AboutBoxForm");
        QVERIFY(about.isVisible());
        QCOMPARE(about.windowTitle(), QStringLiteral("About Korvalin Software"));
        QCOMPARE(Child<QLabel>(about, "TheDllVersion").text(),
                 QStringLiteral("Using DLL Version: 10"));
        QCOMPARE(Child<QLabel>(about, "ProductName").text(), QStringLiteral("Korvalin Software"));
        QVERIFY(Child<QLabel>(about, "Version").text().startsWith(QStringLiteral("Ver ")));
        QVERIFY(!Child<QLabel>(about, "ProgramIcon").pixmap().isNull());

        // Brings the information dialog back beside the about box, so that Dismiss has two open
        // windows to close.
        prompts.ShowElectronicsInfo(texts);
        prompts.Dismiss();
        QVERIFY(!info.isVisible());
        QVERIFY(!about.isVisible());
        // After Dismiss a new request must not open the about box again.
        prompts.ShowAbout(ProgramAboutTexts(DLLVersion()));
        QVERIFY(!about.isVisible());
    }

    // The exit ends an open choice or input prompt with nothing chosen.
    void dismissEndsTheChoiceAndInputPrompts() {
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        ModalScript script({[&](QDialog&) { prompts.Dismiss(); }});
        QCOMPARE(prompts.Choose(kChoice), std::nullopt);
        QCOMPARE(script.Shown(), 1);
        // This prompt is asked after the dismissal, so it returns nothing without being shown, and
        // the count stays at 1.
        QCOMPARE(prompts.Input(InputPrompt{}), std::nullopt);
        QCOMPARE(script.Shown(), 1);
    }

    // Last: once the application quits, every modal loop returns at once for good, so a prompt
    // that asked again after that would spin for ever.
    void quittingEndsAPromptThatAsksUntilAnswered() {
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        // The step leaves the dialog alone and only stops the event loops. The box then ends with
        // no button pressed, which CannotDetect must take as Ignore instead of asking again.
        ModalScript script({[](QDialog&) { QCoreApplication::exit(0); }});
        QCOMPARE(prompts.CannotDetect(QString()), SearchFailedChoice::Ignore);
        QCOMPARE(script.Shown(), 1);
    }
};

// Creates the application object that the widgets need and runs the slots. The moc output is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(UserPromptsTest)
#include "user_prompts_test.moc"
