#include "SecurityScopedAccess.h"

#include "Monitoring/URL/FilePath.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Monitoring {

SecurityScopedAccess::~SecurityScopedAccess() = default;

SecurityScopedAccess::Outcome SecurityScopedAccess::startAccessing(const LocalURL& url) {
    const auto path = url.path();
    if (!path) {
        return Outcome::missing;
    }
    const int fd = ::open(FilePath::encode(*path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? Outcome::missing : Outcome::refused;
    }
    ::close(fd);
    return Outcome::granted;
}

void SecurityScopedAccess::stopAccessing(const LocalURL&) {}

} // namespace Monitoring
