// The layout of each view: which blocks show, the plot's captions, and the plot area's size. The
// device controls' states and captions follow the view on screen (RefreshControlStates).

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <initializer_list>

#include "core/settings/settings_file.h"
#include "main_window/main_form.h"
#include "main_window/view_layout_tables.h"
#include "plots/axis_labels.h"
#include "plots/plot_views.h"
#include "plots/view_plot_area.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

void SetVisible(std::initializer_list<QWidget*> controls, bool visible) {
    for (QWidget* control : controls) {
        control->setVisible(visible);
    }
}

// The blocks of the Status and Setup view, without the coloured strips beside the signal bar,
// which the status display shows and hides by the signal level.
void ShowStatusBlocks(Ui::TMainForm& ui, bool visible) {
    SetVisible({ui.PositionText,
                ui.EncoderPositionText,
                ui.UnitsBox,
                ui.ResetPositionButton,
                ui.StatusText,
                ui.IndexText,
                ui.InterpolationText,
                ui.ResolutionText,
                ui.FrequencyText,
                ui.IndexBox,
                ui.InterpolationBox,
                ui.ResolutionBox,
                ui.FrequencyBox,
                ui.IndexShape,
                ui.AlarmsText,
                ui.YellowShape,
                ui.RedShape,
                ui.OverSignalShape,
                ui.YellowAlarmText,
                ui.RedAlarmText,
                ui.OverSignalText,
                ui.ResetAlarmsButton,
                ui.AlarmHistoryButton,
                ui.SignalLevelText,
                ui.SignalBar,
                ui.StrengthPointer,
                ui.DataPlotsText,
                ui.EncoderSignalButton,
                ui.SignalStrengthButton,
                ui.PositionButton},
               visible);
}

// ShowStatusBlocks leaves the strips out, so a plot view has to hide them itself. Back on the
// status view they stay hidden until the status display gets its next signal level and shows the
// matching pair.
void HideBandStrips(Ui::TMainForm& ui) {
    SetVisible({ui.greenleft, ui.greenright, ui.darkgreenleft, ui.darkgreenright, ui.yellowleft,
                ui.yellowright, ui.redleft, ui.redright},
               false);
}

// The graph, its panels, name and description; the axis titles and labels go by the view.
void ShowPlotFrame(Ui::TMainForm& ui, bool visible) {
    SetVisible({ui.GraphBox, ui.LeftPanel, ui.RightPanel, ui.TopPanel, ui.BottomPanel,
                ui.PlotNameText, ui.PlotDescriptionText},
               visible);
}

// The loop runs over the labels and indexes the texts with the same number, so AxisLabels must not
// hold more than five labels.
void WriteLabels(const AxisLabels& labels, const std::array<QString, 5>& texts,
                 const QColor& colour) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setText(texts[i]);
        // The palette is copied, changed in one role and set back, so the label's other colours
        // stay as they were.
        QPalette palette = labels[i]->palette();
        palette.setColor(QPalette::WindowText, colour);
        labels[i]->setPalette(palette);
    }
}

// An item's place in this array is its choice number: the value PlotTypeGroupClick receives, the
// settings store, and layout.choices is indexed with.
std::array<QRadioButton*, kPlotChoices> PlotTypeItems(Ui::TMainForm& ui) {
    return {ui.PlotTypeItem0, ui.PlotTypeItem1, ui.PlotTypeItem2};
}

struct UnitTexts {
    QString units;      // the position unit, e.g. "counts"
    QString timeUnits;  // e.g. "seconds"
};

// The description, axis titles and value label sets that follow the view's choice.
void ShowPlotChoice(Ui::TMainForm& ui, const PlotViewLayout& layout, int choice,
                    const UnitTexts& texts) {
    // Indexed without a range check, so both callers pass the stored choice through
    // ValidPlotChoice first.
    const AxisChoice& axes = layout.choices[static_cast<std::size_t>(choice)];
    ui.PlotDescriptionText->setText(axes.description);

    // An axis title needs two things: a view that has y axis titles and a choice that shows that
    // axis. The value labels further down follow the choice alone, so a view with yAxisTitles off
    // can still show numbers beside an axis.
    const bool topTitle = layout.yAxisTitles && axes.leftAxis;
    const bool bottomTitle = layout.yAxisTitles && axes.secondAxis;
    ui.YAxisTextTop->setText(QStringLiteral("Pos in ") + texts.units);
    ui.YAxisTextTop->setVisible(topTitle);
    ui.YAxisTextBottom->setText(QStringLiteral("Vel in ") + texts.units + QStringLiteral("/sec"));
    ui.YAxisTextBottom->setVisible(bottomTitle);

    // With None the label keeps its earlier text, which does no harm because it is hidden right
    // after the switch.
    switch (layout.xAxisTitle) {
        case XAxisTitle::None:
            break;
        case XAxisTitle::Position:
            ui.XAxisText->setText(QStringLiteral("Position in ") + texts.units);
            break;
        case XAxisTitle::Time:
            ui.XAxisText->setText(QStringLiteral("Time in ") + texts.timeUnits);
            break;
    }
    ui.XAxisText->setVisible(layout.xAxisTitle != XAxisTitle::None);

    ShowLabels(LeftAxisLabels(ui), axes.leftAxis);
    ShowLabels(SecondAxisLabels(ui), axes.secondAxis);
    ShowLabels(BottomAxisLabels(ui), true);
}

void ShowPlotTypeGroup(Ui::TMainForm& ui, const PlotViewLayout& layout, int choice) {
    // An empty caption marks a view that offers no choice. The group is hidden and its entries
    // keep their texts and check mark, to be rewritten by the next view that has a caption.
    if (layout.choiceCaption.isEmpty()) {
        ui.PlotTypeGroup->setVisible(false);
        return;
    }
    ui.PlotTypeGroup->setTitle(layout.choiceCaption);
    const auto items = PlotTypeItems(ui);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->setText(layout.choiceItems[i]);
    }
    items[static_cast<std::size_t>(choice)]->setChecked(true);
    ui.PlotTypeGroup->setVisible(true);
}

}  // namespace

void TMainForm::ConnectLayoutCommands() {
    const auto items = PlotTypeItems(*ui_);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // clicked, not toggled: the layout checks an entry without it counting as a choice.
        connect(items[i], &QRadioButton::clicked, this,
                [this, choice = static_cast<int>(i)] { PlotTypeGroupClick(choice); });
    }
}

void TMainForm::LayoutView(MainView view) {
    // laidOutView_ moves only to a view that has a data set; for another view it goes on naming
    // the last such view that was laid out.
    if (HasDataSet(view)) {
        laidOutView_ = view;
    }
    switch (view) {
        case MainView::StatusAndSetup:
            LayoutStatusAndSetup();
            break;
        case MainView::EncoderSignal:
        case MainView::SignalStrength:
        case MainView::EncoderPosition:
            LayoutPlotView(view);
            break;
        case MainView::Engineering:
            // The window keeps the layout of the view it came from.
            break;
    }
    // The painted decorations differ by view, and lie where no control changed.
    ui_->ClientArea->update();
}

void TMainForm::LayoutStatusAndSetup() {
    ui_->SetupText->setText(QStringLiteral("Setup"));

    ShowPlotFrame(*ui_, false);
    SetVisible(
        {ui_->YAxisTextTop, ui_->YAxisTextBottom, ui_->XAxisText, ui_->SignalQualityText,
         ui_->PlotTypeGroup, ui_->OptimalText, ui_->GoodText, ui_->MarginalText, ui_->PoorText},
        false);
    // This view has no graph to save as a picture; LayoutPlotView enables the command again.
    ui_->SavePlotImage1->setEnabled(false);
    ShowLabels(LeftAxisLabels(*ui_), false);
    ShowLabels(SecondAxisLabels(*ui_), false);
    ShowLabels(BottomAxisLabels(*ui_), false);
    ShowStatusBlocks(*ui_, true);
    instrument_.ApplyIndexModeZeroRule();
    // Besides the title, this runs RefreshControlStates, so both layouts end by bringing the
    // device controls in line with the view.
    UpdateCaption();
}

// Swaps the status blocks for the plot frame, sizes the plot area, then fills in the texts from
// the view's layout table. The two views share the window area, so each layout method hides what
// the other one shows, whichever view came before.
void TMainForm::LayoutPlotView(MainView view) {
    const PlotViewLayout& layout = PlotViewLayoutOf(view);

    ui_->SetupText->setText(QStringLiteral("Options"));
    ShowStatusBlocks(*ui_, false);
    HideBandStrips(*ui_);

    // The size depends on the view as well as on the size class, so the area is placed anew at
    // each change of plot view. The members keep the size for use after this method returns.
    const GraphSize graph = GraphSizeFor(design_.sizeClass, view);
    graphWidth_ = graph.width;
    graphHeight_ = graph.height;
    PlacePlotArea(*ui_, PlotAreaDesignFor(design_.sizeClass), graph);
    ShowPlotFrame(*ui_, true);
    ui_->PlotNameText->setText(layout.plotName);
    ui_->SignalQualityText->setVisible(view == MainView::EncoderSignal);
    ui_->SavePlotImage1->setEnabled(true);

    // The position view has a stored choice of its own; the other plot views read signalsShown.
    // The value comes from the settings, so it is made valid before it serves as an index.
    const int choice = ValidPlotChoice(view == MainView::EncoderPosition ? settings_.plotsShown
                                                                         : settings_.signalsShown);
    ShowPlotTypeGroup(*ui_, layout, choice);
    ShowPlotChoice(*ui_, layout, choice, {QString::fromStdString(settings_.units), timeUnitsText_});

    WriteLabels(LeftAxisLabels(*ui_), layout.leftLabels, layout.leftColour);
    // An empty first text marks a view without a second set of labels; their old texts and colour
    // are then left alone.
    if (!layout.secondLabels.front().isEmpty()) {
        WriteLabels(SecondAxisLabels(*ui_), layout.secondLabels, layout.secondColour);
    }
    const bool live = instrument_.Dispatch().ViewAction(view) == AcquisitionAction::Acquire;
    // With bottomLabelsWhenStopped set, the table's texts are written only while the view is not
    // acquiring, and a live view keeps what the labels already say. With the flag clear they are
    // written in both cases.
    if (!layout.bottomLabelsWhenStopped || !live) {
        WriteLabels(BottomAxisLabels(*ui_), layout.bottomLabels, Qt::white);
    }
    UpdateCaption();
}

// Refreshes the description, the titles and which labels show, without placing the plot area again
// or rewriting the value labels. It goes by the layout on screen, so it also works while the
// engineering view stands over a plot layout. Views other than these two are left untouched.
void TMainForm::UpdatePlotDescription() {
    const MainView view = instrument_.Dispatch().LayoutOnScreen();
    if (view != MainView::EncoderSignal && view != MainView::EncoderPosition) {
        return;
    }
    const int choice = ValidPlotChoice(view == MainView::EncoderPosition ? settings_.plotsShown
                                                                         : settings_.signalsShown);
    ShowPlotChoice(*ui_, PlotViewLayoutOf(view), choice,
                   {QString::fromStdString(settings_.units), timeUnitsText_});
}

void TMainForm::PlotTypeGroupClick(int choice) {
    const MainView view = instrument_.Dispatch().ViewOnScreen();
    const bool live = instrument_.Dispatch().ViewAction(view) == AcquisitionAction::Acquire;
    if (view == MainView::EncoderSignal) {
        // The comparison has to come before the setting is overwritten, or a change could not be
        // seen. Clicking the entry that is already chosen clears nothing, and neither does a
        // change while the view is not acquiring.
        if (choice != settings_.signalsShown && live) {
            plotArea_->ClearPlotArea();
        }
        settings_.signalsShown = choice;
        UpdatePlotDescription();
    } else if (view == MainView::EncoderPosition) {
        // The same rule as for the signal view, but here the store is also told that the position
        // plot starts over, so the cleared area and the store's record of it change together.
        if (choice != settings_.plotsShown && live) {
            plotArea_->ClearPlotArea();
            instrument_.Store().MarkPositionReplotted();
        }
        settings_.plotsShown = choice;
        UpdatePlotDescription();
    }
    // Written at each click, also when the choice stayed the same.
    SaveSettings(settingsDirectory_, settings_);
}

}  // namespace korvalin
