// An iterator over a sequence that works out each element from its place
// (operator[] by value), such as the packed page list and a job's planned
// pages: for range-for and the standard algorithms that read once.
#pragma once

#include <cstddef>
#include <iterator>

template <typename Sequence, typename Value>
class PlaceIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;

    PlaceIterator() = default;
    PlaceIterator(const Sequence* sequence, std::size_t at) : sequence_(sequence), at_(at) {}
    Value operator*() const { return (*sequence_)[at_]; }
    PlaceIterator& operator++()
    {
        ++at_;
        return *this;
    }
    PlaceIterator operator++(int)
    {
        PlaceIterator before = *this;
        ++at_;
        return before;
    }
    bool operator==(const PlaceIterator& other) const { return at_ == other.at_; }

private:
    const Sequence* sequence_ = nullptr;
    std::size_t at_ = 0;
};
