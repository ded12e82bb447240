#pragma once
// The outcome of an operation that can fail with a reason: a value, or one line that says
// what went wrong.
//
//     Result<GameObject*> found = probe.object("Canvas/PauseMenu");
//     if (!found) return Error{"cannot pause: " + found.error()};
//     (*found)->setActive(true);
//
//     Result<> saved = store.save(level);   // no value: success or the reason
//
// An `Error` converts to a Result of any type, so a function returns `Error{"why"}` wherever
// it fails and its value where it succeeds.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace gh {

/// The reason an operation failed, as one line.
struct Error {
    std::string message;
};

template <class T = void> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    /// The value; only when ok().
    [[nodiscard]] T& value() {
        assert(ok());
        return std::get<0>(state_);
    }
    [[nodiscard]] const T& value() const {
        assert(ok());
        return std::get<0>(state_);
    }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    /// The value, or `fallback` when the operation failed.
    [[nodiscard]] T valueOr(T fallback) const { return ok() ? std::get<0>(state_) : std::move(fallback); }

    /// The reason; empty when ok().
    [[nodiscard]] const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).message;
    }

private:
    std::variant<T, Error> state_;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : failed_(true), error_(std::move(error.message)) {}

    [[nodiscard]] bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    /// The reason; empty when ok().
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

} // namespace gh
