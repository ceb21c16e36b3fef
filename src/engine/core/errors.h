#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Base of every failure that our own code raises.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A caller passed a value that the operation does not accept.
class ArgumentError : public Exception {
public:
    using Exception::Exception;
};

/// An operation was asked for in a state that does not allow it.
class InvalidOperationError : public Exception {
public:
    using Exception::Exception;
};

/// A value was read as a type that it does not have.
class InvalidCastError : public Exception {
public:
    using Exception::Exception;
};

/// A handle was followed that is empty, or whose target is gone.
class NullReferenceError : public Exception {
public:
    using Exception::Exception;
};

/// A file or folder could not be read or written.
class IoError : public Exception {
public:
    using Exception::Exception;
};

class FileNotFoundError : public IoError {
public:
    using IoError::IoError;
};

/// A file's content is unusable. The message reads "file: place: problem"; empty parts are left out.
class ContentError : public Exception {
public:
    ContentError(std::string_view file, std::string_view place, std::string_view problem)
        : Exception(Lead(file) + Lead(place) + std::string(problem)), m_namesFile(!file.empty()) {}

    bool NamesFile() const { return m_namesFile; }

private:
    static std::string Lead(std::string_view part) { return part.empty() ? "" : std::string(part) + ": "; }

    bool m_namesFile;
};

}  // namespace engine
