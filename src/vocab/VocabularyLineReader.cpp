// VocabularyLineReader: chunked reading and line splitting of UTF-16LE vocabulary files.
#include "VocabularyLineReader.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

// Turns a device's bytes into lines through one buffer of UTF-16 units. Next scans for a line
// break and calls Fill when the buffer runs out; Fill slides the unfinished line to the front and
// appends a chunk through ReadFully. The offsets keep begin_ <= scanned_ <= end_, so a line
// spanning several chunks is searched only once. An odd chunk size rounds down to whole units,
// with one unit as the minimum.
VocabularyLineReader::VocabularyLineReader(QIODevice& device, qsizetype chunkBytes)
    : device_(device), chunkUnits_(std::max<qsizetype>(1, chunkBytes / 2)) {}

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
    if (!started_ && units > 0) {
        started_ = true;
        // end_ has not been advanced yet, so it still indexes the first new unit.
        if (buffer_[end_] == 0xFEFF) { // FF FE
            ++begin_;
            ++scanned_;
        }
    }
    end_ += units;
    return units > 0;
}

bool VocabularyLineReader::Next(QStringView& line) {
    // Checking for the LF here, not when the CR was found, lets a CR LF pair straddle two chunks.
    if (skipLf_) {
        if (begin_ == end_ && !Fill())
            return false;
        skipLf_ = false;
        if (buffer_[begin_] == u'\n')
            scanned_ = ++begin_;
    }
    for (;;) {
        const char16_t* data = buffer_.data();
        const char16_t* p = data + scanned_;
        const char16_t* const e = data + end_;
        while (p < e && (*p > u'\r' || (*p != u'\r' && *p != u'\n')))
            ++p;
        if (p < e) {
            line = QStringView(data + begin_, p - (data + begin_));
            skipLf_ = *p == u'\r';
            begin_ = scanned_ = (p - data) + 1;
            return true;
        }
        scanned_ = end_;
        // After a read error the unfinished line is withheld, not passed off as a complete one.
        if (!Fill()) {
            if (failed_ || begin_ == end_)
                return false;
            line = QStringView(buffer_.data() + begin_, end_ - begin_); // no final line break
            begin_ = scanned_ = end_;
            return true;
        }
    }
}
