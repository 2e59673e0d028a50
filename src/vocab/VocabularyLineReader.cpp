// SPDX-License-Identifier: GPL-3.0-or-later
// VocabularyLineReader: mapped or chunked reading and line splitting of UTF-16LE vocabulary files.
#include "VocabularyLineReader.h"

#include <QFileDevice>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

namespace {

bool IsLineBreak(char16_t c) {
    return c <= u'\r' && (c == u'\r' || c == u'\n');
}

} // namespace

const char16_t* VocabularyLineReader::FindLineBreak(const char16_t* p, const char16_t* e) {
#if defined(__SSE2__)
    // A unit is a candidate when it is at most CR (the saturating subtraction leaves zero);
    // candidates are rare in vocabulary text, so four blocks are tested with one branch and
    // the exact test is left to the units after the first candidate.
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i zero = _mm_setzero_si128();
    const auto candidates = [&](const char16_t* at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_cmpeq_epi16(_mm_subs_epu16(v, cr), zero);
    };
    for (;;) {
        for (; e - p >= 32; p += 32) {
            const __m128i any = _mm_or_si128(_mm_or_si128(candidates(p), candidates(p + 8)),
                                             _mm_or_si128(candidates(p + 16), candidates(p + 24)));
            if (_mm_movemask_epi8(any) != 0)
                break;
        }
        for (; e - p >= 8; p += 8) {
            if (_mm_movemask_epi8(candidates(p)) != 0)
                break;
        }
        if (e - p < 8)
            break;
        // The first candidate of this block, then the units after it one by one.
        p += std::countr_zero(static_cast<unsigned>(_mm_movemask_epi8(candidates(p)))) / 2;
        for (const char16_t* stop = std::min(e, p + 8); p < stop; ++p) {
            if (IsLineBreak(*p))
                return p;
        }
    }
#endif
    while (p < e && !IsLineBreak(*p))
        ++p;
    return p;
}

VocabularyLineReader::VocabularyLineReader(QIODevice& device, qsizetype chunkBytes, Access access)
    : device_(device), chunkUnits_(std::max<qsizetype>(1, chunkBytes / 2)) {
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (access == Access::MapFiles && file && Map(*file))
        return;
    data_ = buffer_.data();
}

VocabularyLineReader::~VocabularyLineReader() {
    if (mapped_)
        static_cast<QFileDevice&>(device_).unmap(mapped_);
}

// The whole file at once from where the device stands. Only on a little-endian machine, where
// the mapped bytes are the units; an empty or unmappable file is read instead.
bool VocabularyLineReader::Map(QFileDevice& file) {
    if constexpr (std::endian::native != std::endian::little)
        return false;
    const qint64 from = file.pos();
    const qint64 size = file.size() - from;
    if (size < 2 || from % 2 != 0)
        return false;
    uchar* mapped = file.map(from, size);
    if (!mapped)
        return false;
    if (reinterpret_cast<quintptr>(mapped) % alignof(char16_t) != 0) {
        file.unmap(mapped);
        return false;
    }
    madvise(mapped - (reinterpret_cast<quintptr>(mapped) % sysconf(_SC_PAGESIZE)),
            static_cast<size_t>(size), MADV_SEQUENTIAL);
    mapped_ = mapped;
    mappedBytes_ = size;
    data_ = reinterpret_cast<const char16_t*>(mapped);
    end_ = size / 2; // a lone last byte is no character
    atEnd_ = true;
    file.seek(file.size());
    SkipByteOrderMark();
    return true;
}

// Gives back the pages of the mapping before the line in progress once a window of them has
// been read: they stay in the page cache, but no longer count for this process.
void VocabularyLineReader::ReleaseBehind() {
    if (begin_ - released_ < chunkUnits_)
        return;
    const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    const auto base = reinterpret_cast<quintptr>(mapped_);
    const quintptr from = (base + static_cast<quintptr>(released_) * 2) & ~(page - 1);
    const quintptr to = (base + static_cast<quintptr>(begin_) * 2) & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    released_ = begin_;
}

void VocabularyLineReader::SkipByteOrderMark() {
    if (!started_ && end_ > begin_) {
        started_ = true;
        if (data_[begin_] == 0xFEFF) { // FF FE
            ++begin_;
            ++scanned_;
        }
    }
}

// A device may return fewer bytes than asked for, so this loops until a read gives 0; Fill can
// then take a short total as the end.
qint64 VocabularyLineReader::ReadFully(char* to, qint64 size) {
    qint64 total = 0;
    while (total < size) {
        const qint64 got = device_.read(to + total, size - total);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

// Moves the line in progress to the front and reads one more chunk after it. False when
// nothing more could be read.
bool VocabularyLineReader::Fill() {
    if (atEnd_)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_,
                     static_cast<size_t>(end_ - begin_) * sizeof(char16_t));
        end_ -= begin_;
        scanned_ -= begin_;
        begin_ = 0;
    }
    if (static_cast<qsizetype>(buffer_.size()) < end_ + chunkUnits_)
        buffer_.resize(static_cast<size_t>(end_ + chunkUnits_));
    data_ = buffer_.data();
    char* to = reinterpret_cast<char*>(buffer_.data() + end_);
    qint64 got = ReadFully(to, chunkUnits_ * 2);
    if (got < 0) {
        failed_ = true;
        error_ = device_.errorString();
        atEnd_ = true;
        return false;
    }
    if (got < chunkUnits_ * 2)
        atEnd_ = true;
    got &= ~qint64(1); // a lone last byte is no character
    qsizetype units = got / 2;
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    for (qsizetype i = 0; i < units; ++i)
        buffer_[end_ + i] = qFromLittleEndian(buffer_[end_ + i]);
#endif
    end_ += units;
    SkipByteOrderMark();
    return units > 0;
}

bool VocabularyLineReader::Next(QStringView& line) {
    if (mapped_)
        ReleaseBehind();
    if (skipLf_) {
        if (begin_ == end_ && !Fill())
            return false;
        skipLf_ = false;
        if (data_[begin_] == u'\n')
            scanned_ = ++begin_;
    }
    for (;;) {
        const char16_t* const p = FindLineBreak(data_ + scanned_, data_ + end_);
        if (p < data_ + end_) {
            line = QStringView(data_ + begin_, p - (data_ + begin_));
            skipLf_ = *p == u'\r';
            begin_ = scanned_ = (p - data_) + 1;
            return true;
        }
        scanned_ = end_;
        if (!Fill()) {
            if (failed_ || begin_ == end_)
                return false;
            line = QStringView(data_ + begin_, end_ - begin_); // no final line break
            begin_ = scanned_ = end_;
            return true;
        }
    }
}
