// The pages of one page file (or the odd or the even pages of a PDF
// document), in order: where each starts and how many lines it holds. A
// document of a hundred thousand pages must not cost the run a hundred
// thousand records, so the list is kept packed, two or three bytes a page:
// each page as its distance from the page before it (and its lines only
// when they differ), with the whole record of every 64th page to start
// reading from. Copies share what they hold until one of them grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "run/place_iterator.h"

struct IndexedPage {
    std::int64_t offset = 0;
    int lines = 0;

    bool operator==(const IndexedPage&) const = default;
};

class PageList {
public:
    PageList() = default;
    PageList(std::initializer_list<IndexedPage> pages);

    void push_back(const IndexedPage& page);
    std::size_t size() const { return data_ ? data_->size : 0; }
    bool empty() const { return size() == 0; }
    // The page at a place from 0 (below size()). Reading the pages in
    // order, either way, costs no more than a step each.
    IndexedPage operator[](std::size_t at) const;
    IndexedPage back() const { return (*this)[size() - 1]; }

    using const_iterator = PlaceIterator<PageList, IndexedPage>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    bool operator==(const PageList& other) const;

private:
    static constexpr std::size_t block_pages = 64;
    // The first page of a block in full, and where the rest start in bytes.
    struct Block {
        IndexedPage first;
        std::size_t bytes_at = 0;
    };
    struct Data {
        std::vector<Block> blocks;
        std::vector<std::uint8_t> bytes;  // every page but a block's first
        IndexedPage last;                 // the page pushed last
        std::size_t size = 0;
    };

    // The block holding page at, read into the cache unless it is there.
    void read_block(std::size_t block) const;

    std::shared_ptr<Data> data_;
    // The pages of the block read last, for this copy alone.
    mutable std::vector<IndexedPage> cached_;
    mutable std::size_t cached_block_ = 0;
    mutable const Data* cached_data_ = nullptr;
};
