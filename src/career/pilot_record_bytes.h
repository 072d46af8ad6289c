// A pilot record as it lies on file, in the roster and in the high-score table.
#pragma once

#include <array>
#include <cstdint>

#include "game/pilot_record.h"

using PilotRecordBytes = std::array<uint8_t, kPilotRecordBytes>;

// The record as it lies on file: name at 0, nation 24, kills 25, score 26..27, medals 28, reserved 29..31.
PilotRecordBytes pilot_record_bytes(const PilotRecord& record);
PilotRecord pilot_record_from_bytes(const uint8_t* bytes);
