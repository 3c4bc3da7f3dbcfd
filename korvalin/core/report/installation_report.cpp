#include "core/report/installation_report.h"

namespace korvalin {

const QualityMeasurement* FinalQuality(const InstallationReport& report) {
    if (report.qualityAfterCorrection) {
        return &*report.qualityAfterCorrection;
    }
    return report.quality ? &*report.quality : nullptr;
}

}  // namespace korvalin
