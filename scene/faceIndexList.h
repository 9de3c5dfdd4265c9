// The corner list of a face (MeshFace::indices and MeshFace::uvIndices): a vector of int32 that
// keeps up to four entries inside the record and moves them to the heap only past four. Nearly
// every face of a mesh is a triangle or a quad, so building, copying and freeing faces costs no
// allocation: an import of a million triangles no longer makes two million small heap blocks.
// It has the interface of the std::vector it stands for (size, [], iterators, push_back, insert,
// erase, resize, comparison with either) so code reads as before. No state; header only, since
// its accessors sit in the inner loops of the viewport and the mesh tools.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace bh {

class FaceIndexList {
public:
    using value_type = std::int32_t;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::int32_t&;
    using const_reference = const std::int32_t&;
    using pointer = std::int32_t*;
    using const_pointer = const std::int32_t*;
    using iterator = std::int32_t*;
    using const_iterator = const std::int32_t*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    // Entries kept inside the record.
    static constexpr size_type kInlineCount = 4;

    FaceIndexList() = default;
    FaceIndexList(std::initializer_list<std::int32_t> values) { assign(values.begin(), values.end()); }
    FaceIndexList(const std::vector<std::int32_t>& values) { assign(values.begin(), values.end()); }
    explicit FaceIndexList(size_type count, std::int32_t value = 0) { assign(count, value); }
    template <typename Iterator, typename = typename std::iterator_traits<Iterator>::iterator_category>
    FaceIndexList(Iterator first, Iterator last) {
        assign(first, last);
    }
    FaceIndexList(const FaceIndexList& other) { assign(other.begin(), other.end()); }
    // The record's bytes are the whole state (inline entries, or the heap block's address and
    // capacity), so a move copies them and leaves the source empty.
    FaceIndexList(FaceIndexList&& other) noexcept {
        std::memcpy(static_cast<void*>(this), &other, sizeof *this);
        other.size_ = 0;
    }
    FaceIndexList& operator=(const FaceIndexList& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    FaceIndexList& operator=(FaceIndexList&& other) noexcept {
        if (this != &other) {
            releaseHeap();
            std::memcpy(static_cast<void*>(this), &other, sizeof *this);
            other.size_ = 0;
        }
        return *this;
    }
    FaceIndexList& operator=(std::initializer_list<std::int32_t> values) {
        assign(values.begin(), values.end());
        return *this;
    }
    FaceIndexList& operator=(const std::vector<std::int32_t>& values) {
        assign(values.begin(), values.end());
        return *this;
    }
    ~FaceIndexList() { releaseHeap(); }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_type capacity() const { return isOnHeap() ? heapCapacity() : kInlineCount; }
    static constexpr size_type max_size() { return 0x7FFFFFFF; }

    std::int32_t* data() { return isOnHeap() ? heapData() : inline_; }
    const std::int32_t* data() const { return isOnHeap() ? heapData() : inline_; }
    std::int32_t& operator[](size_type i) { return data()[i]; }
    const std::int32_t& operator[](size_type i) const { return data()[i]; }
    std::int32_t& front() { return data()[0]; }
    const std::int32_t& front() const { return data()[0]; }
    std::int32_t& back() { return data()[size_ - 1]; }
    const std::int32_t& back() const { return data()[size_ - 1]; }

    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    void push_back(std::int32_t value) {
        if (size_ < kInlineCount) {
            inline_[size_++] = value;
            return;
        }
        setSize(size_ + 1)[size_ - 1] = value;
    }
    void emplace_back(std::int32_t value) { push_back(value); }
    void pop_back() { setSize(size_ - 1); }
    void clear() { setSize(0); }
    void resize(size_type count, std::int32_t value = 0) {
        const size_type before = size_;
        std::int32_t* entries = setSize(count);
        if (count > before) std::fill(entries + before, entries + count, value);
    }
    // Room for count entries; up to kInlineCount entries there always is.
    void reserve(size_type count) {
        if (isOnHeap() && count > heapCapacity()) moveToHeap(count, size_);
    }
    void shrink_to_fit() {}

    void assign(size_type count, std::int32_t value) {
        std::int32_t* entries = setSizeDiscarding(count);
        std::fill(entries, entries + count, value);
    }
    template <typename Iterator, typename = typename std::iterator_traits<Iterator>::iterator_category>
    void assign(Iterator first, Iterator last) {
        const size_type count = static_cast<size_type>(std::distance(first, last));
        if (count <= kInlineCount) {
            // The source may be this list's own heap block: copy it out before that is freed.
            // Element by element: a call to a general copy costs more than four moves.
            std::int32_t values[kInlineCount];
            for (size_type i = 0; i < count; ++i, ++first) values[i] = *first;
            releaseHeap();
            for (size_type i = 0; i < count; ++i) inline_[i] = values[i];
            size_ = static_cast<std::uint32_t>(count);
        } else {
            FaceIndexList copy;
            std::copy(first, last, copy.setSizeDiscarding(count));
            *this = std::move(copy);
        }
    }
    void assign(std::initializer_list<std::int32_t> values) { assign(values.begin(), values.end()); }

    iterator insert(const_iterator position, std::int32_t value) {
        const size_type at = static_cast<size_type>(position - begin());
        const std::int32_t copy = value;  // value may be one of the entries that move
        std::int32_t* entries = setSize(size_ + 1);
        std::memmove(entries + at + 1, entries + at, (size_ - 1 - at) * sizeof(std::int32_t));
        entries[at] = copy;
        return entries + at;
    }
    iterator insert(const_iterator position, size_type count, std::int32_t value) {
        const size_type at = static_cast<size_type>(position - begin());
        const std::int32_t copy = value;
        std::int32_t* entries = setSize(size_ + count);
        std::memmove(entries + at + count, entries + at, (size_ - count - at) * sizeof(std::int32_t));
        std::fill(entries + at, entries + at + count, copy);
        return entries + at;
    }
    template <typename Iterator, typename = typename std::iterator_traits<Iterator>::iterator_category>
    iterator insert(const_iterator position, Iterator first, Iterator last) {
        const size_type at = static_cast<size_type>(position - begin());
        const FaceIndexList values(first, last);  // the range may lie in this list
        const size_type count = values.size();
        std::int32_t* entries = setSize(size_ + count);
        std::memmove(entries + at + count, entries + at, (size_ - count - at) * sizeof(std::int32_t));
        std::copy(values.begin(), values.end(), entries + at);
        return entries + at;
    }
    iterator insert(const_iterator position, std::initializer_list<std::int32_t> values) {
        return insert(position, values.begin(), values.end());
    }
    iterator erase(const_iterator position) { return erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        const size_type at = static_cast<size_type>(first - begin());
        const size_type count = static_cast<size_type>(last - first);
        std::int32_t* entries = data();
        std::memmove(entries + at, entries + at + count, (size_ - at - count) * sizeof(std::int32_t));
        return setSize(size_ - count) + at;
    }
    void swap(FaceIndexList& other) noexcept {
        FaceIndexList moved(std::move(other));
        other = std::move(*this);
        *this = std::move(moved);
    }

    // The entries as a std::vector, for the few callers that keep a loop apart from its face.
    std::vector<std::int32_t> toVector() const { return std::vector<std::int32_t>(begin(), end()); }

private:
    // Up to kInlineCount entries live in inline_; past that the list is on the heap and inline_
    // holds the block's address (its first eight bytes) and capacity (the next four). The list is
    // on the heap exactly when it holds more than kInlineCount entries, so the size alone tells
    // where the entries are.
    std::int32_t inline_[kInlineCount] = {};
    std::uint32_t size_ = 0;

    bool isOnHeap() const { return size_ > kInlineCount; }
    std::int32_t* heapData() const {
        std::int32_t* block;
        std::memcpy(&block, inline_, sizeof block);
        return block;
    }
    size_type heapCapacity() const {
        std::uint32_t capacity;
        std::memcpy(&capacity, inline_ + 2, sizeof capacity);
        return capacity;
    }
    void setHeap(std::int32_t* block, size_type capacity) {
        const std::uint32_t stored = static_cast<std::uint32_t>(capacity);
        std::memcpy(inline_, &block, sizeof block);
        std::memcpy(inline_ + 2, &stored, sizeof stored);
    }
    void releaseHeap() {
        if (isOnHeap()) delete[] heapData();
    }
    // Moves the first keep entries to a heap block of capacity entries (keep > kInlineCount
    // afterwards is the caller's to set through size_).
    void moveToHeap(size_type capacity, size_type keep) {
        std::int32_t* block = new std::int32_t[capacity];
        std::memcpy(block, data(), std::min<size_type>(keep, size_) * sizeof(std::int32_t));
        releaseHeap();
        setHeap(block, capacity);
    }
    // Makes the list count entries long, keeping the first min(count, size) entries; the others
    // are unset. Returns where the entries now are.
    std::int32_t* setSize(size_type count) {
        if (count <= kInlineCount) {
            if (isOnHeap()) {
                std::int32_t* block = heapData();
                std::memcpy(inline_, block, count * sizeof(std::int32_t));
                delete[] block;
            }
        } else if (!isOnHeap()) {
            moveToHeap(std::max<size_type>(count, 2 * kInlineCount), size_);
        } else if (count > heapCapacity()) {
            moveToHeap(std::max(count, 2 * heapCapacity()), size_);
        }
        size_ = static_cast<std::uint32_t>(count);
        return data();
    }
    // As setSize, with every entry unset.
    std::int32_t* setSizeDiscarding(size_type count) {
        if (count > kInlineCount && (!isOnHeap() || count > heapCapacity())) {
            releaseHeap();
            setHeap(new std::int32_t[count], count);
            size_ = static_cast<std::uint32_t>(count);
            return heapData();
        }
        return setSize(count);
    }
};

inline bool operator==(const FaceIndexList& a, const FaceIndexList& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
inline bool operator!=(const FaceIndexList& a, const FaceIndexList& b) { return !(a == b); }
inline bool operator<(const FaceIndexList& a, const FaceIndexList& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}
inline bool operator==(const FaceIndexList& a, const std::vector<std::int32_t>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
inline bool operator==(const std::vector<std::int32_t>& a, const FaceIndexList& b) { return b == a; }
inline bool operator!=(const FaceIndexList& a, const std::vector<std::int32_t>& b) { return !(a == b); }
inline bool operator!=(const std::vector<std::int32_t>& a, const FaceIndexList& b) { return !(b == a); }

inline void swap(FaceIndexList& a, FaceIndexList& b) noexcept { a.swap(b); }

}  // namespace bh
