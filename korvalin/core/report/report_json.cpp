#include "core/report/json_writer.h"
#include "core/report/report_figures.h"
#include "core/report/report_files.h"
#include "core/report/report_summary.h"

namespace korvalin {
namespace {

// The numbers of a report travel unrounded; positions both in counts and in the user's units.
double InUnits(double counts, const ReportUnits& units) {
    return counts * units.unitsPerCount;
}

void WriteVerdict(JsonWriter& json, std::optional<Verdict> verdict) {
    if (verdict) {
        json.String(VerdictText(*verdict));
    } else {
        json.Null();
    }
}

void WriteFacts(JsonWriter& json, const InstallationReport& report) {
    json.Key("program_version").String(report.programVersion);
    json.Key("taken").String(DateTimeText(report.taken, 'T'));
    json.Key("operator").String(report.operatorName);
    json.Key("machine_axis").String(report.machineAxis);
    json.Key("comment").String(report.comment);
}

void WriteDevice(JsonWriter& json, const InstallationReport& report) {
    const ReportDevice& device = report.device;
    json.Key("device").BeginObject();
    json.Key("model").String(device.model);
    json.Key("firmware").String(device.firmware);
    json.Key("port").Integer(device.port);
    json.Key("baud_rate").Integer(device.baudRate);
    json.Key("interpolation").Integer(device.interpolation);
    json.Key("output_setting").String(device.outputSetting);
    json.Key("resolution").String(device.resolution);
    json.EndObject();
    json.Key("units").BeginObject();
    json.Key("name").String(report.units.name);
    json.Key("units_per_count").Real(report.units.unitsPerCount);
    json.Key("decimals").Integer(report.units.decimals);
    json.EndObject();
}

void WriteProfile(JsonWriter& json, const InstallationReport& report) {
    json.Key("acceptance_limits").BeginObject();
    for (const AcceptanceProfileEntry& entry : AcceptanceProfileEntries(report.profile)) {
        json.Key(entry.key);
        if (entry.number) {
            json.Number(entry.value);
        } else {
            json.String(entry.value);
        }
    }
    json.EndObject();
    json.Key("profile_messages").BeginArray();
    for (const std::string& message : report.profileMessages) {
        json.String(message);
    }
    json.EndArray();
}

void WriteSummary(JsonWriter& json, const InstallationReport& report) {
    json.Key("overall_verdict").String(VerdictText(OverallVerdict(report)));
    json.Key("summary").BeginArray();
    for (const SummaryRow& row : SummaryRows(report)) {
        json.BeginObject();
        json.Key("check").String(row.check);
        json.Key("figure").String(row.figure);
        json.Key("verdict");
        WriteVerdict(json, row.verdict);
        json.EndObject();
    }
    json.EndArray();
}

void WritePosition(JsonWriter& json, std::string_view key, double counts,
                   const ReportUnits& units) {
    json.Key(std::string(key) + "_counts").Real(counts);
    json.Key(key).Real(InUnits(counts, units));
}

void WriteStretches(JsonWriter& json, std::string_view key,
                    const std::vector<TravelStretch>& stretches, const ReportUnits& units) {
    json.Key(key).BeginArray();
    for (const TravelStretch& stretch : stretches) {
        json.BeginObject();
        WritePosition(json, "start", static_cast<double>(stretch.start), units);
        WritePosition(json, "end", static_cast<double>(stretch.end), units);
        json.EndObject();
    }
    json.EndArray();
}

void WriteStrengthFigures(JsonWriter& json, const StrengthSurvey& survey,
                          const ReportUnits& units) {
    if (!survey.figures) {
        json.Key("figures").Null();
        return;
    }
    json.Key("figures").BeginObject();
    json.Key("minimum").Float32(survey.figures->minimum);
    json.Key("mean").Float32(survey.figures->mean);
    json.Key("maximum").Float32(survey.figures->maximum);
    WritePosition(json, "minimum_at", static_cast<double>(survey.figures->minimumAt), units);
    json.EndObject();
}

void WriteShares(JsonWriter& json, const StrengthSurvey& survey) {
    json.Key("shares_percent").BeginObject();
    for (const SignalBand band :
         {SignalBand::Optimal, SignalBand::Good, SignalBand::Marginal, SignalBand::Poor}) {
        json.Key(SignalBandName(band)).Real(survey.shares.Of(band));
    }
    json.Key("over_signal").Real(survey.shares.overSignal);
    json.EndObject();
    json.Key("not_covered_percent").Real(survey.shares.notCovered);
    json.Key("outside_band_percent").Real(survey.outsideBandPercent);
}

void WriteStrength(JsonWriter& json, const InstallationReport& report) {
    json.Key("strength");
    if (!report.strength) {
        json.Null();
        return;
    }
    const StrengthSurvey& survey = report.strength->survey;
    const bool judged = survey.finding == StrengthFinding::Judged;
    json.BeginObject();
    json.Key("verdict").String(VerdictText(survey.verdict));
    json.Key("finding").String(judged ? "judged" : "travel too short");
    json.Key("message").String(judged ? "" : TravelTooShortText(survey.travel, report.profile));
    json.Key("sample_count").Integer(static_cast<std::int64_t>(report.strength->samples.size()));
    WritePosition(json, "travel", static_cast<double>(survey.travel), report.units);
    json.Key("bin_width_counts").Integer(survey.binWidth);
    json.Key("pass_band").String(SignalBandName(report.profile.strengthPassBand));
    WriteStrengthFigures(json, survey, report.units);
    WriteShares(json, survey);
    WriteStretches(json, "weak_stretches", survey.weakStretches, report.units);
    WriteStretches(json, "over_signal_stretches", survey.overSignalStretches, report.units);
    json.EndObject();
}

void WriteQuality(JsonWriter& json, std::string_view key,
                  const std::optional<QualityMeasurement>& quality) {
    json.Key(key);
    if (!quality) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("figure_points").Integer(static_cast<std::int64_t>(quality->figurePoints.size()));
    const std::optional<SignalQualitySurvey>& survey = quality->survey;
    json.Key("readings").Integer(survey ? static_cast<std::int64_t>(survey->readings) : 0);
    json.Key("figures");
    if (!survey) {
        json.Null();
    } else {
        json.BeginObject();
        for (const QualityFigure& figure : QualityFigures()) {
            json.Key(figure.key).BeginObject();
            json.Key("worst").Real(survey->worst.*figure.value);
            json.Key("mean").Real(survey->mean.*figure.value);
            json.Key("verdict").String(VerdictText(survey->verdicts.*figure.verdict));
            json.EndObject();
        }
        json.EndObject();
    }
    json.EndObject();
}

void WriteIndex(JsonWriter& json, const InstallationReport& report) {
    json.Key("index");
    if (!report.index) {
        json.Null();
        return;
    }
    const IndexCheck& index = *report.index;
    json.BeginObject();
    json.Key("verdict");
    WriteVerdict(json, index.verdict);
    json.Key("skipped").Bool(!index.verdict);
    if (index.position) {
        WritePosition(json, "position", *index.position, report.units);
    } else {
        json.Key("position_counts").Null();
        json.Key("position").Null();
    }
    json.Key("message").String(index.message);
    json.EndObject();
}

void WriteDistance(JsonWriter& json, const InstallationReport& report) {
    json.Key("distance");
    if (!report.distance) {
        json.Null();
        return;
    }
    const DistanceMeasurement& distance = *report.distance;
    json.BeginObject();
    json.Key("verdict").String(VerdictText(distance.check.verdict));
    json.Key("expected").Real(distance.expectedUnits);
    json.Key("measured").Real(distance.measuredUnits);
    WritePosition(json, "error", distance.check.errorCounts, report.units);
    json.Key("error_ppm").Real(distance.check.errorPpm);
    json.EndObject();
}

}  // namespace

std::string ReportJson(const InstallationReport& report) {
    JsonWriter json;
    json.BeginObject();
    WriteFacts(json, report);
    WriteDevice(json, report);
    WriteProfile(json, report);
    WriteSummary(json, report);
    WriteStrength(json, report);
    WriteQuality(json, "quality", report.quality);
    WriteQuality(json, "quality_after_correction", report.qualityAfterCorrection);
    WriteIndex(json, report);
    WriteDistance(json, report);
    json.EndObject();
    return json.Text();
}

}  // namespace korvalin
