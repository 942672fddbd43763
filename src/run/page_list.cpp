/*
 * Packs page records as signed differences, seven bits a byte, and unpacks them a block at a time.
 * push_back appends a step or, at the start of a block, a whole record; read_block replays the
 * steps into the cache that operator[] reads. Even const reads change that cache, so two threads
 * must not read one object unlocked.
 */
#include "run/page_list.h"

#include <algorithm>

namespace {

// Signed numbers as unsigned ones, small either way: 0, -1, 1, -2, 2...
std::uint64_t zigzag(std::int64_t value)
{
    // The right shift gives all ones for a negative value, which flips every bit: -3 becomes -6,
    // then 5, while 3 becomes 6.
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

std::int64_t unzigzag(std::uint64_t value)
{
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// Seven bits a byte, the high bit set on every byte but the last.
void put_number(std::vector<std::uint8_t>& bytes, std::uint64_t value)
{
    while (value >= 0x80) {
        // The cast keeps the low eight bits: 300 is stored as 0xAC, then 0x02.
        bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

std::uint64_t take_number(const std::uint8_t*& at)
{
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *at++;
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80)
            return value;
    }
}

}  // namespace

PageList::PageList(std::initializer_list<IndexedPage> pages)
{
    for (const IndexedPage& page : pages)
        push_back(page);
}

void PageList::push_back(const IndexedPage& page)
{
    if (!data_)
        data_ = std::make_shared<Data>();
    else if (data_.use_count() > 1)
        data_ = std::make_shared<Data>(*data_);  // the other copies keep theirs
    // The cached block may be the one about to grow, and data_ can keep its address, so the
    // comparison in read_block would not notice.
    cached_data_ = nullptr;
    Data& data = *data_;
    if (data.size % block_pages == 0) {
        data.blocks.push_back({page, data.bytes.size()});
    } else {
        // The distance from the page before, its low bit saying whether
        // the lines follow (they differ from the page before's).
        const bool new_lines = page.lines != data.last.lines;
        // A page 2880 further on with the same lines: zigzag gives 5760, the shift 11520, which
        // fits two bytes.
        put_number(data.bytes, zigzag(page.offset - data.last.offset) << 1 | (new_lines ? 1 : 0));
        if (new_lines)
            put_number(data.bytes, zigzag(page.lines));
    }
    data.last = page;
    ++data.size;
}

void PageList::read_block(std::size_t block) const
{
    if (cached_data_ == data_.get() && cached_block_ == block)
        return;
    const Data& data = *data_;
    // The last block may be short: of 130 pages, block 2 holds 2.
    const std::size_t count = std::min(block_pages, data.size - block * block_pages);
    cached_.clear();
    IndexedPage page = data.blocks[block].first;
    cached_.push_back(page);
    const std::uint8_t* at = data.bytes.data() + data.blocks[block].bytes_at;
    while (cached_.size() < count) {
        const std::uint64_t step = take_number(at);
        page.offset += unzigzag(step >> 1);
        if (step & 1)
            page.lines = static_cast<int>(unzigzag(take_number(at)));
        cached_.push_back(page);
    }
    cached_data_ = data_.get();
    cached_block_ = block;
}

IndexedPage PageList::operator[](std::size_t at) const
{
    read_block(at / block_pages);
    return cached_[at % block_pages];
}

bool PageList::operator==(const PageList& other) const
{
    // Sizes are compared first, as std::equal would otherwise read past the end of a shorter
    // other.
    return size() == other.size() && std::equal(begin(), end(), other.begin());
}
