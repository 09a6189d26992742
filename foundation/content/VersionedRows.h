#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// A table's rows with a version that moves whenever they may have changed, so that what is derived from them can
// be kept until it does. Every access that could write (the non-const accessors and iterators, the modifiers,
// assignment) takes a new version; reading through a const reference never does. Equal versions mean equal rows,
// across tables too: every list gets versions of its own and a copy carries its original's. A write through a row
// reference kept from before the version was last read goes unseen: take the row again.
template <typename Row>
class VersionedRows {
public:
    using value_type = Row;
    using size_type = std::size_t;
    using iterator = typename std::vector<Row>::iterator;
    using const_iterator = typename std::vector<Row>::const_iterator;

    VersionedRows() = default;
    VersionedRows(std::initializer_list<Row> rows) : rows_(rows) {}
    VersionedRows(const VersionedRows&) = default;
    VersionedRows(VersionedRows&& other) noexcept : rows_(std::move(other.rows_)), version_(other.version_) {
        other.version_ = nextVersion();
    }
    VersionedRows& operator=(const VersionedRows& other) {
        rows_ = other.rows_;
        version_ = other.version_;
        return *this;
    }
    VersionedRows& operator=(VersionedRows&& other) noexcept {
        rows_ = std::move(other.rows_);
        version_ = other.version_;
        other.version_ = nextVersion();
        return *this;
    }
    VersionedRows& operator=(std::vector<Row> rows) {
        rows_ = std::move(rows);
        touch();
        return *this;
    }
    VersionedRows& operator=(std::initializer_list<Row> rows) {
        rows_ = rows;
        touch();
        return *this;
    }

    uint64_t version() const { return version_; }

    // Reading.
    const std::vector<Row>& rows() const { return rows_; }
    operator const std::vector<Row>&() const { return rows_; }
    size_type size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }
    const_iterator cbegin() const { return rows_.cbegin(); }
    const_iterator cend() const { return rows_.cend(); }
    const Row& operator[](size_type i) const { return rows_[i]; }
    const Row& at(size_type i) const { return rows_.at(i); }
    const Row& front() const { return rows_.front(); }
    const Row& back() const { return rows_.back(); }

    // Access that may write.
    iterator begin() { return touch().begin(); }
    iterator end() { return touch().end(); }
    Row& operator[](size_type i) { return touch()[i]; }
    Row& at(size_type i) { return touch().at(i); }
    Row& front() { return touch().front(); }
    Row& back() { return touch().back(); }
    void push_back(const Row& row) { touch().push_back(row); }
    void push_back(Row&& row) { touch().push_back(std::move(row)); }
    template <typename... Args>
    Row& emplace_back(Args&&... args) {
        return touch().emplace_back(std::forward<Args>(args)...);
    }
    iterator insert(const_iterator where, const Row& row) { return touch().insert(where, row); }
    iterator erase(const_iterator where) { return touch().erase(where); }
    iterator erase(const_iterator first, const_iterator last) { return touch().erase(first, last); }
    void resize(size_type n) { touch().resize(n); }
    void reserve(size_type n) { rows_.reserve(n); }
    void clear() { touch().clear(); }

    friend bool operator==(const VersionedRows& a, const VersionedRows& b) { return a.rows_ == b.rows_; }

private:
    static uint64_t nextVersion() {
        static uint64_t last = 0;
        return ++last;
    }
    std::vector<Row>& touch() {
        version_ = nextVersion();
        return rows_;
    }

    std::vector<Row> rows_;
    uint64_t version_ = nextVersion();
};
