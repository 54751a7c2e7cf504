/*
 * Carries either a result or an Error; both forms convert implicitly from Error, so a function can
 * return one directly, and callers test ok() before reading either side.
 */
#pragma once
// A value or an error message: the return of every operation that reads outside input.
#include <string>
#include <utility>
#include <variant>

namespace sc {

struct Error {
    std::string message;
};

template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error e) : v_(std::move(e)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Throws std::bad_variant_access on a failed result, as error() does on a successful one.
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T& operator*() { return value(); }
    T* operator->() { return &value(); }
    const std::string& error() const { return std::get<1>(v_).message; }

private:
    std::variant<T, Error> v_;
};

template <>
class Result<void> {
public:
    Result() = default;
    Result(Error e) : ok_(false), error_(std::move(e.message)) {}
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Empty on success; unlike the general template, this never throws.
    const std::string& error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

}  // namespace sc
