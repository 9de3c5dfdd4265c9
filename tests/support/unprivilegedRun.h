// Test helper: runs a file-permission check as a user whom permissions stop. The superuser (how
// CI runs) ignores most of them, so there the check runs in a child process that has given up its
// privileges; any other user runs it in this process. The check must not use test assertions
// (they would be lost in the child): it returns whether what it saw was right.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace bh {

// The check's result; absent when this machine has no way to run it unprivileged.
inline std::optional<bool> runUnprivileged(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        constexpr gid_t nobodyGroup = 65534;
        constexpr uid_t nobodyUser = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup) != 0 || ::setuid(nobodyUser) != 0) ::_exit(77);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return std::nullopt;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;  // a crashed check is a failed one
}

}  // namespace bh
