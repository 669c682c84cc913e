#pragma once
// The compact readings table mapped read-only, checked before use; no Qt, so that any process can
// read it. Layout: header, one syllable number + 1 per code unit (0: no reading), the offsets of
// the syllable texts (one more at the end), the UTF-16 pool of the texts in text order.
#include <cstddef>
#include <cstdint>

class PinyinTableMap
{
public:
    enum Result { Mapped, NotOpened, NotTable, Invalid };

    struct Header
    {
        char magic[8];
        uint32_t byteOrder;
        uint32_t readingCount;
        uint32_t syllableCount;
        uint32_t poolUnits;
    };
    static constexpr int kUnits = 0x10000;
    static constexpr char kMagic[8] = {'Q', 'V', 'P', 'Y', 'T', 'A', 'B', '1'};
    static constexpr uint32_t kByteOrder = 0x01020304;

    PinyinTableMap() = default;
    PinyinTableMap(const PinyinTableMap&) = delete;
    PinyinTableMap& operator=(const PinyinTableMap&) = delete;
    ~PinyinTableMap() { Unmap(); }

    // NotTable: the file opened but does not start as a table (a readings text file, say).
    Result Map(const char* path);
    void Unmap();

    const uint16_t* Index() const { return m_index; }
    uint32_t ReadingCount() const { return m_header.readingCount; }
    uint32_t SyllableCount() const { return m_header.syllableCount; }
    // UTF-16 text of a syllable and its length in code units.
    const uint16_t* SyllableText(uint32_t syllable, uint32_t& length) const
    {
        length = m_offsets[syllable + 1] - m_offsets[syllable];
        return m_pool + m_offsets[syllable];
    }

private:
    bool Check(const unsigned char* data, size_t size);

    void* m_data = nullptr;
    size_t m_size = 0;
    Header m_header{};
    const uint16_t* m_index = nullptr;
    const uint32_t* m_offsets = nullptr;
    const uint16_t* m_pool = nullptr;
};
