/*
 * Maps the compact readings table read-only and takes it into use only after Check has tested
 * every count, offset, text order and index entry against the file size. Map releases any earlier
 * mapping, tells a table from other files by its magic, maps it and checks it; Unmap clears every
 * pointer the accessors read.
 */
#include "common_pinyin_table_map.h"
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(sizeof(PinyinTableMap::Header) == 24, "table header layout");

PinyinTableMap::Result PinyinTableMap::Map(const char* path)
{
    // Releasing first leaves the object empty on every failure path below.
    Unmap();
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return NotOpened;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return NotOpened;
    }
    const size_t size = size_t(st.st_size);
    char magic[sizeof(kMagic)];
    // A file shorter than the header, or with other leading bytes, is reported as NotTable rather
    // than Invalid, so it can be told apart from a damaged table.
    if (size < sizeof(Header) || ::pread(fd, magic, sizeof(magic), 0) != ssize_t(sizeof(magic))
        || std::memcmp(magic, kMagic, sizeof(magic)) != 0) {
        ::close(fd);
        return NotTable;
    }
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED)
        return Invalid;
    // Stored before Check so that Unmap can release the mapping when the check fails.
    m_data = data;
    m_size = size;
    if (!Check(static_cast<const unsigned char*>(data), size)) {
        Unmap();
        return Invalid;
    }
    return Mapped;
}

void PinyinTableMap::Unmap()
{
    if (m_data)
        ::munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
    m_header = Header{};
    m_index = nullptr;
    m_offsets = nullptr;
    m_pool = nullptr;
}

// Every count and offset is checked before use: a damaged table maps nothing.
bool PinyinTableMap::Check(const unsigned char* data, size_t size)
{
    Header h;
    std::memcpy(&h, data, sizeof(h));
    // Index entries hold syllable + 1 in 16 bits, so at most 0xFFFE syllables fit; a byte-order
    // word written on a machine of the other byte order fails to match.
    if (h.byteOrder != kByteOrder || h.syllableCount > 0xFFFE || h.readingCount > uint32_t(kUnits))
        return false;
    const uint64_t indexAt = sizeof(Header);
    const uint64_t offsetsAt = indexAt + uint64_t(kUnits) * 2;
    const uint64_t poolAt = offsetsAt + (uint64_t(h.syllableCount) + 1) * 4;
    // The file must be exactly this long: with 400 syllables and 1600 pool units it is 24 + 131072
    // + 401 * 4 + 1600 * 2 = 135900 bytes.
    if (uint64_t(size) != poolAt + uint64_t(h.poolUnits) * 2)
        return false;
    const auto* index = reinterpret_cast<const uint16_t*>(data + indexAt);
    const auto* offsets = reinterpret_cast<const uint32_t*>(data + offsetsAt);
    const auto* pool = reinterpret_cast<const uint16_t*>(data + poolAt);
    for (uint32_t i = 0; i < h.syllableCount; ++i) {
        if (offsets[i] > offsets[i + 1] || offsets[i + 1] > h.poolUnits)
            return false;
        // Texts strictly ascending by code unit, so that syllable numbers compare as their texts.
        if (i > 0
            && !std::lexicographical_compare(pool + offsets[i - 1], pool + offsets[i], pool + offsets[i],
                                             pool + offsets[i + 1]))
            return false;
    }
    uint32_t readings = 0;
    for (int c = 0; c < kUnits; ++c) {
        // Zero means no reading and k means syllable k - 1, so no entry may exceed the syllable
        // count.
        if (index[c] > h.syllableCount)
            return false;
        readings += index[c] != 0;
    }
    if (readings != h.readingCount)
        return false;
    m_header = h;
    m_index = index;
    m_offsets = offsets;
    m_pool = pool;
    return true;
}
