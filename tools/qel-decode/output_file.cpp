#include "tools/qel-decode/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

std::string TemporaryPathFor(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".part-XXXXXX";
}

// mkstemp makes the file private; give it the mode a plain create would.
void GiveDefaultMode(int descriptor) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
}

}  // namespace

OutputFile::OutputFile(std::string path) : m_path(std::move(path)) {
    if (m_path == "-") {
        m_file = stdout;
        return;
    }
    m_temporaryPath = TemporaryPathFor(m_path);
    const int descriptor = mkstemp(m_temporaryPath.data());
    if (descriptor < 0) Fail("cannot create");
    GiveDefaultMode(descriptor);
    m_file = fdopen(descriptor, "wb");
    if (m_file == nullptr) {
        const int error = errno;
        close(descriptor);
        unlink(m_temporaryPath.c_str());
        errno = error;
        Fail("cannot write");
    }
}

OutputFile::~OutputFile() {
    if (m_file == nullptr || m_file == stdout) return;
    std::fclose(m_file);
    unlink(m_temporaryPath.c_str());
}

void OutputFile::Write(const void* data, std::size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, m_file) != size) Fail("cannot write");
}

void OutputFile::WriteAt(std::int64_t offset, const void* data, std::size_t size) {
    const off_t end = ftello(m_file);
    if (end < 0 || fseeko(m_file, offset, SEEK_SET) != 0) Fail("cannot write");
    Write(data, size);
    if (fseeko(m_file, end, SEEK_SET) != 0) Fail("cannot write");
}

void OutputFile::Commit() {
    if (m_file == stdout) {
        if (std::fflush(stdout) != 0) Fail("cannot write");
        return;
    }
    std::FILE* file = m_file;
    m_file = nullptr;
    const bool written = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const int error = errno;
    if (std::fclose(file) != 0 || !written) {
        unlink(m_temporaryPath.c_str());
        errno = written ? errno : error;
        Fail("cannot write");
    }
    if (std::rename(m_temporaryPath.c_str(), m_path.c_str()) != 0) {
        const int renameError = errno;
        unlink(m_temporaryPath.c_str());
        errno = renameError;
        Fail("cannot create");
    }
}

void OutputFile::Fail(const char* what) const {
    throw std::runtime_error(std::string(what) + " " + m_path + ": " + std::strerror(errno));
}
