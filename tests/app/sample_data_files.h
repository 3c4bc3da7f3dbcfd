#pragma once
// Data files for the window tests, written by the program's own writer from a store whose ring
// was filled by hand: positions 100 apart, intervals of 10 ms except the file's first one.

#include <QString>
#include <filesystem>
#include <memory>

#include "core/acquisition/acquisition_store.h"
#include "core/data_files/data_file_io.h"

namespace korvalin::testing_support {

inline const FileUnits kSampleFileUnits{"nanometers", 0.5f, 0.25f};

// The extension the save dialog gives each kind.
inline QString ExtensionOf(DataFileKind kind) {
    const char* const extensions[] = {"man", "lis", "str", "pos"};
    return QString::fromLatin1(extensions[static_cast<int>(kind)]);
}

template <typename DataSet>
void FillRing(DataSet& data, int samples, float firstInterval) {
    for (int i = 0; i < samples; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        data.interval[slot] = i == 0 ? firstInterval : 0.01f;
        if constexpr (requires { data.position; }) {
            data.position[slot] = 100 * i - 50;
        }
        if constexpr (requires { data.preX; }) {
            data.preX[slot] = static_cast<std::int16_t>(i);
            data.angle[slot] = static_cast<std::int16_t>(2 * i);
        }
    }
    data.control.fill.Store({samples, false});
}

// A file of `kind` with `samples` samples; true when it was written.
inline bool WriteSampleFile(DataFileKind kind, const std::filesystem::path& file, int samples,
                            float firstInterval = 0.01f) {
    auto store = std::make_unique<AcquisitionStore>();
    switch (kind) {
        case DataFileKind::SetupStatus:
            FillRing(store->SetupStatus(), samples, firstInterval);
            break;
        case DataFileKind::EncoderSignal:
            FillRing(store->EncoderSignal(), samples, firstInterval);
            break;
        case DataFileKind::SignalStrength:
            FillRing(store->SignalStrength(), samples, firstInterval);
            break;
        case DataFileKind::PositionVelocity:
            FillRing(store->PositionVelocity(), samples, firstInterval);
            break;
    }
    return SaveDataFile(kind, *store, file, kSampleFileUnits.unitText,
                        kSampleFileUnits.unitsPerStep, kSampleFileUnits.countsScale)
        .ok;
}

}  // namespace korvalin::testing_support
