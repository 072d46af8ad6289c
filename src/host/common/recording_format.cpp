#include "host/common/recording_format.h"

#include <zlib.h>

namespace recording {

uint32_t crc32_of(const uint8_t* data, size_t size, uint32_t crc) {
    return static_cast<uint32_t>(::crc32(crc, data, static_cast<uInt>(size)));
}

}  // namespace recording
