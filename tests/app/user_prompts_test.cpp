// The prompts as real message boxes: exact texts, icons and buttons; the two search prompts
// come back when closed without a choice and keep open for Help. The filter conversion of the
// file dialogs.

#include <QAbstractButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>

#include "file_filter.h"
#include "modal_script.h"
#include "prompt_texts.h"
#include "qt_user_prompts.h"

using namespace korvalin;
using korvalin::testing::ModalScript;

namespace {

// Narrows the dialog handed to a step down to a message box. A wrong type ends the whole run
// through qFatal: a step runs inside the prompt's modal loop, so simply returning would leave the
// dialog up and the test waiting.
QMessageBox& Box(QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) {
        qFatal("expected a message box, got %s", dialog.metaObject()->className());
    }
    return *box;
}

// Sorting makes the result independent of the order in which the platform lays out buttons, so the
// expected lists must be in sorted order too. The mnemonic ampersand is part of each text, as in
// "&Help". A button the box holds but hides is left out.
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
    // The lambda copies the text and the pointers, so it outlives this call, but the variables
    // behind the pointers must live until the step has run. A null pointer means that value is not
    // recorded.
    return [=](QDialog& dialog) {
        QMessageBox& box = Box(dialog);
        if (seenButtons)
            *seenButtons = VisibleButtons(box);
        if (seenText)
            *seenText = box.text();
        if (seenIcon)
            *seenIcon = box.icon();
        // The loop comes after the recording because the click may end the dialog. Buttons are
        // matched by their full text, ampersand included: "&Yes" finds the button, "Yes" does not.
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        // Without a click nothing would end the modal loop, so a missing button stops the run here
        // with its name instead of hanging it.
        qFatal("no button %s", qPrintable(text));
    };
}

// Sends a real key event, so the dialog's own key handling decides what Escape means for it.
ModalScript::Step PressEscape() {
    return [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
}

// Goes through the dialog's close event, a different way out than the Escape key.
ModalScript::Step CloseWindow() {
    return [](QDialog& dialog) { dialog.close(); };
}

}  // namespace

// Every prompt call blocks until its box is answered, so a test builds its ModalScript before
// making the call. Qt Test runs the private slots in the order they are declared, which is what
// keeps the quitting test last.
class UserPromptsTest : public QObject {
    Q_OBJECT

  private slots:
    // A filter is a row of description and pattern pairs split by bars. "All Files (*.*)|*.*"
    // becomes "All Files (*)", because Qt takes the pattern literally and "*.*" would miss names
    // without a dot.
    void nameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("save") << "Korvalin Encoder Data (*.lis)|*.lis|All Files (*.*)|*.*"
                              << QStringList{"Korvalin Encoder Data (*.lis)", "All Files (*)"};
        // Five pairs give five entries; the bar at the end must not add an empty sixth.
        QTest::newRow("load, trailing bar")
            << "All Files (*.*)|*.*|Korvalin Setup and Status Data (*.man)|*.man|"
               "Korvalin Position/Velocity Data (*.pos)|*.pos|"
               "Korvalin Signal Strength Data (*.str)|*.str|Korvalin Encoder Data (*.lis)|*.lis|"
            << QStringList{"All Files (*)", "Korvalin Setup and Status Data (*.man)",
                           "Korvalin Position/Velocity Data (*.pos)",
                           "Korvalin Signal Strength Data (*.str)",
                           "Korvalin Encoder Data (*.lis)"};
        // Patterns split by a semicolon come out split by a space inside the parentheses, the form
        // Qt's name filters use.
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
        // One call to CannotDetect uses up all four steps. Text, icon and buttons are recorded
        // only in the last one, so they describe the box after it has come back three times.
        ModalScript script({CloseWindow(), PressEscape(), Press("&Help"),
                            Press("&Ignore", &buttons, &text, &icon)});
        QCOMPARE(prompts.CannotDetect(), SearchFailedChoice::Ignore);
        QVERIFY(script.Done());
        QCOMPARE(script.Shown(), 4);
        // Exactly one shows that closing the window and pressing Escape were not taken for Help.
        QCOMPARE(helpShown, 1);
        QCOMPARE(text, kCannotDetectText);
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, (QStringList{"&Help", "&Ignore", "&Retry"}));

        ModalScript retry({Press("&Retry")});
        QCOMPARE(prompts.CannotDetect(), SearchFailedChoice::Retry);
    }

    // Help has no row because pressing it leaves the question open. The choice is cast to int here
    // and again where it is compared.
    void communicationErrorChoices_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("choice");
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
        // If Escape counted as an answer, the call would return after the first box and Shown()
        // would be 1, not 3.
        QCOMPARE(int(prompts.CommunicationError()), choice);
        QCOMPARE(script.Shown(), 3);
        QCOMPARE(helpShown, 1);
        QCOMPARE(text, kCommunicationErrorText);
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, (QStringList{"&All", "&Help", "&No", "&Yes"}));
    }

    // The earlier scripts are still in scope when a later prompt opens, but each has spent its
    // single step by then.
    void confirmClose() {
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        QStringList buttons;
        QString text;
        ModalScript yes({Press("&Yes", &buttons, &text)});
        QVERIFY(prompts.ConfirmClose());
        // The space after the question mark is part of the expected text.
        QCOMPARE(text, QStringLiteral("Close Korvalin Software? "));
        QCOMPARE(buttons, (QStringList{"&No", "&Yes"}));
        ModalScript no({Press("&No")});
        QVERIFY(!prompts.ConfirmClose());
        // Escaping the question keeps the program running.
        ModalScript escape({PressEscape()});
        QVERIFY(!prompts.ConfirmClose());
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
        // Escape has to count as Cancel, so a warning that is waved away confirms nothing.
        ModalScript cancel({PressEscape()});
        QVERIFY(!prompts.ConfirmWarning(QStringLiteral("Reset?")));

        ModalScript info({Press("OK", &buttons, &text, &icon)});
        prompts.Information(QStringLiteral("Encoder Signal Data successfully loaded"));
        QCOMPARE(text, QStringLiteral("Encoder Signal Data successfully loaded"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(buttons, QStringList{"OK"});

        // A box with a single button lets Escape press it, so this one closes although it offers
        // no Cancel.
        ModalScript error({PressEscape()});
        prompts.Error(QStringLiteral("Invalid Korvalin Software File Type"));
        QCOMPARE(error.Shown(), 1);
    }

    // The exit was confirmed: a prompt on screen closes with the answer that changes nothing,
    // and later ones are not shown at all.
    void dismissEndsThePromptsOnScreen() {
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        // The step of the outer script opens a second prompt inside the first one's modal loop,
        // and the inner step calls Dismiss() with both on screen. They unwind from the inside:
        // ConfirmClose returns false, then the step ends and CommunicationError returns DemoMode.
        ModalScript script({[&](QDialog&) {
            ModalScript inner({[&](QDialog&) { prompts.Dismiss(); }});
            QVERIFY(!prompts.ConfirmClose());
        }});
        QCOMPARE(prompts.CommunicationError(), RecoveryChoice::DemoMode);
        QCOMPARE(script.Shown(), 2);
        QCOMPARE(prompts.CannotDetect(), SearchFailedChoice::Ignore);
        QVERIFY(!prompts.ConfirmWarning(QStringLiteral("Reset?")));
        // Still two, the outer box and the nested one: the two calls in between returned their
        // answers without putting up a box.
        QCOMPARE(script.Shown(), 2);
    }

    // Last: once the application quits, every modal loop returns at once for good, so a prompt
    // that asked again after that would spin for ever.
    void quittingEndsAPromptThatAsksUntilAnswered() {
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        // Leaving the loop this way picks no button, which otherwise makes CannotDetect ask again;
        // here it must settle for Ignore after one box.
        ModalScript script({[](QDialog&) { QCoreApplication::exit(0); }});
        QCOMPARE(prompts.CannotDetect(), SearchFailedChoice::Ignore);
        QCOMPARE(script.Shown(), 1);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(UserPromptsTest)
#include "user_prompts_test.moc"
