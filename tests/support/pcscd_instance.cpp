/*
 * Starts pcscd under unshare with a generated reader configuration, then polls it through the
 * PC/SC client library until its slots look as asked. The constructor only forks and links the
 * socket path; wait_ready must follow, because it is what connects the cards, once the daemon
 * answers. The connections are made on a helper thread inside the daemon's network namespace and
 * handed to VirtualCardSlot objects. pid_ ties it together: it names the daemon's namespaces under
 * /proc, tells whether the daemon still runs, and goes back to -1 once the child is reaped.
 */
#include "support/pcscd_instance.hpp"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <PCSC/winscard.h>

namespace dosario::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDriver = "/usr/lib/pcsc/drivers/serial/libifdvpcd.so";
constexpr std::uint16_t kFirstPort = 35963;  // vpcd's usual port; slot n listens on +n

// Looks in fixed system folders and not in PATH, so the result does not depend on the test's
// environment. The first executable match wins.
std::optional<std::string> find_program(const char* name) {
    for (const char* dir : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
        const fs::path p = fs::path(dir) / name;
        if (::access(p.c_str(), X_OK) == 0) return p.string();
    }
    return std::nullopt;
}

/// The path clients use: a symbolic link to the socket inside the instance's namespace.
fs::path socket_link() {
    // The process id keeps tests running alongside apart. Instances within one process share this
    // path, so only one can be reached at a time.
    return fs::temp_directory_path() / ("dosario-pcscd-" + std::to_string(::getpid())) /
           "pcscd.comm";
}

// Must agree with the FRIENDLYNAME the constructor writes: reader 0, slot 1 gives "Virtual PCD 00
// 01".
std::string reader_name(std::size_t reader, int slot) {
    return "Virtual PCD 0" + std::to_string(reader) + " 0" + std::to_string(slot);
}

/// Runs on a thread of its own, which joins the network namespace of `pid`: brings loopback
/// up and connects to `ports` there. Sockets stay in that namespace once made.
std::vector<int> connect_in_namespace(pid_t pid, const std::vector<std::uint16_t>& ports,
                                      std::chrono::steady_clock::time_point deadline,
                                      std::string& error) {
    std::vector<int> fds;
    const std::string ns = "/proc/" + std::to_string(pid) + "/ns/net";
    const int ns_fd = ::open(ns.c_str(), O_RDONLY | O_CLOEXEC);
    if (ns_fd < 0 || ::setns(ns_fd, CLONE_NEWNET) != 0) {
        error = "cannot join pcscd's network namespace: " + std::string(std::strerror(errno));
        if (ns_fd >= 0) ::close(ns_fd);
        return fds;
    }
    ::close(ns_fd);
    const int ctl = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    if (ctl < 0 || ::ioctl(ctl, SIOCGIFFLAGS, &ifr) != 0) {
        error = "cannot read the loopback interface";
    } else {
        // The flags were read first so that adding IFF_UP leaves the others as they were.
        ifr.ifr_flags = static_cast<short>(ifr.ifr_flags | IFF_UP);
        if (::ioctl(ctl, SIOCSIFFLAGS, &ifr) != 0) error = "cannot bring loopback up";
    }
    if (ctl >= 0) ::close(ctl);
    if (!error.empty()) return fds;

    for (const auto port : ports) {
        int fd = -1;
        // One deadline covers all ports together. Each attempt uses a fresh socket, as one whose
        // connect failed should not be used again.
        while (std::chrono::steady_clock::now() < deadline) {
            fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(port);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) break;
            ::close(fd);
            fd = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (fd < 0) {
            error = "vpcd is not listening on port " + std::to_string(port);
            // All or nothing: the connections already made are closed, so a caller that sees an
            // error has no descriptors to clean up.
            for (const int f : fds) ::close(f);
            return {};
        }
        // Descriptors keep the order of `ports`; insert_cards pairs them with cards by index.
        fds.push_back(fd);
    }
    return fds;
}

}  // namespace

std::optional<std::string> PcscdInstance::unavailable_reason() {
    if (!find_program("pcscd")) return "pcscd is not installed (scripts/install-deps)";
    if (!find_program("unshare")) return "unshare is not installed";
    if (::access(kDriver, R_OK) != 0) return "the vpcd reader driver is not installed";
    // Private mount and network namespaces keep the daemon's fixed socket folder and vpcd's
    // ports to ourselves; making them needs root.
    if (::geteuid() != 0) return "pcscd tests need root for private namespaces";
    // Tries the constructor's own unshare flags on a harmless command, since a root user inside a
    // container may still be refused new namespaces.
    const int rc = std::system("unshare --mount --net --propagation private true >/dev/null 2>&1");
    if (rc != 0) return "cannot create private mount and network namespaces for pcscd here";
    return std::nullopt;
}

void PcscdInstance::use_private_socket() {
    ::setenv("PCSCLITE_CSOCK_NAME", socket_link().c_str(), 1);
}

// Returns without waiting for the daemon. A failed fork is not reported here: pid_ stays at -1,
// and wait_ready then says that pcscd ended early.
PcscdInstance::PcscdInstance(std::optional<VirtualReader> reader) {
    if (reader) readers_.push_back(std::move(*reader));
    use_private_socket();
    const fs::path conf = dir_ / "reader.conf.d";
    fs::create_directories(conf);
    for (std::size_t r = 0; r < readers_.size(); ++r) {
        // vpcd listens on one port per slot: the given port for slot 0, the next for slot 1.
        const auto port = std::to_string(kFirstPort + 2 * r);
        write_file(conf / ("vpcd" + std::to_string(r)),
                   "FRIENDLYNAME \"Virtual PCD\"\nDEVICENAME /dev/null:" + port + "\nLIBPATH " +
                       kDriver + "\nCHANNELID " + port + "\n");
    }

    const std::string unshare = find_program("unshare").value_or("unshare");
    const std::string pcscd = find_program("pcscd").value_or("pcscd");
    // In the script, "$0" is the pcscd path and "$1" the configuration folder. unshare runs
    // without --fork and the shell uses exec, so the daemon keeps the forked process id. Signals,
    // waitpid and the /proc paths all rely on that.
    std::vector<std::string> args{
        unshare,
        "--mount",
        "--net",
        "--propagation",
        "private",
        "/bin/sh",
        "-c",
        "mount -t tmpfs tmpfs /run && exec \"$0\" --foreground --auto-exit --config \"$1\"",
        pcscd,
        conf.string()};
    // These pointers lead into the strings of `args`, which must stay unchanged until the child
    // has called execv.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log_path = (dir_ / "pcscd.log").string();

    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would come; a changed
        // parent id reveals that case.
        if (::getppid() != parent) ::_exit(127);
        const int out = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // The copies made by dup2 do not inherit O_CLOEXEC, so they survive execv while `out`
        // itself closes.
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid_ > 0) {
        const auto link = socket_link();
        std::error_code ec;
        fs::create_directories(link.parent_path(), ec);
        fs::remove(link, ec);
        // The daemon's /run is a tmpfs seen only in its mount namespace; /proc/<pid>/root leads
        // into it from outside. The link may dangle until the daemon creates its socket, which the
        // polling in wait_ready allows for.
        fs::create_symlink("/proc/" + std::to_string(pid_) + "/root/run/pcscd/pcscd.comm", link,
                           ec);
    }
}

PcscdInstance::~PcscdInstance() {
    stop();
}

// Removes the link first so that new clients find no service, then drops the card slots, then ends
// the daemon. SIGTERM gets about 3 seconds (300 polls of 10 ms) before SIGKILL. With pid_ at -1 no
// signal is sent.
void PcscdInstance::stop() {
    std::error_code ec;
    fs::remove_all(socket_link().parent_path(), ec);
    slots_.clear();
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 300 && pid_ > 0; ++i) {
            // Nonzero means the child was reaped or there is none to wait for; either way the id
            // must not be signalled again.
            if (::waitpid(pid_, nullptr, WNOHANG) != 0) pid_ = -1;
            if (pid_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
}

// Lists two names per reader, empty slots included, so index i stands for reader i / 2 and slot i
// % 2. wait_ready depends on this order.
std::vector<std::string> PcscdInstance::reader_names() const {
    std::vector<std::string> names;
    for (std::size_t r = 0; r < readers_.size(); ++r) {
        names.push_back(reader_name(r, 0));
        names.push_back(reader_name(r, 1));
    }
    return names;
}

std::optional<std::string> PcscdInstance::insert_cards(
    std::chrono::steady_clock::time_point deadline) {
    std::vector<std::uint16_t> ports;
    std::vector<std::shared_ptr<VirtualCard>> cards;
    for (std::size_t r = 0; r < readers_.size(); ++r) {
        for (int slot = 0; slot < 2; ++slot) {
            auto card = slot == 0 ? readers_[r].slot0 : readers_[r].slot1;
            if (!card) continue;
            // Same arithmetic as the configuration files: slot 1 of reader 0 is 35963 + 0 + 1 =
            // 35964. Empty slots are skipped in both vectors, which keeps ports and cards in step.
            ports.push_back(static_cast<std::uint16_t>(kFirstPort + 2 * r + slot));
            cards.push_back(std::move(card));
        }
    }
    std::string error;
    std::vector<int> fds;
    // setns changes only the calling thread, so a short-lived thread leaves the test's own threads
    // in their network. The join makes `fds` and `error` ready to read.
    std::thread([&] { fds = connect_in_namespace(pid_, ports, deadline, error); }).join();
    if (!error.empty()) return error;
    for (std::size_t i = 0; i < fds.size(); ++i) {
        slots_.push_back(std::make_unique<VirtualCardSlot>(cards[i], fds[i]));
    }
    inserted_ = true;
    return std::nullopt;
}

std::optional<std::string> PcscdInstance::wait_ready(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const auto names = reader_names();
    std::string last = "pcscd did not start";
    while (std::chrono::steady_clock::now() < deadline) {
        // waitpid gives 0 while the daemon runs. Any other result means it is gone, and pid_ is
        // cleared so that stop() does not signal a reused id.
        if (pid_ <= 0 || ::waitpid(pid_, nullptr, WNOHANG) != 0) {
            pid_ = -1;
            return "pcscd ended early: " + read_file(dir_ / "pcscd.log");
        }
        SCARDCONTEXT ctx = 0;
        if (SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &ctx) == SCARD_S_SUCCESS) {
            // The daemon is up and its readers listen: put the cards in, then wait until every
            // slot shows its card or its emptiness.
            if (!inserted_) {
                if (auto error = insert_cards(deadline)) {
                    SCardReleaseContext(ctx);
                    return *error + ": " + read_file(dir_ / "pcscd.log");
                }
            }
            bool ready = true;
            // Without readers, success is the service answering that it has none.
            if (names.empty()) {
                char buffer[256];
                DWORD len = sizeof buffer;
                ready =
                    SCardListReaders(ctx, nullptr, buffer, &len) == SCARD_E_NO_READERS_AVAILABLE;
            } else {
                std::vector<SCARD_READERSTATE> states(names.size());
                for (std::size_t i = 0; i < names.size(); ++i) {
                    states[i].szReader = names[i].c_str();
                    // UNAWARE with a zero timeout asks for the present state at once instead of
                    // waiting for a change.
                    states[i].dwCurrentState = SCARD_STATE_UNAWARE;
                }
                const LONG rc =
                    SCardGetStatusChange(ctx, 0, states.data(), static_cast<DWORD>(states.size()));
                ready = rc == SCARD_S_SUCCESS;
                for (std::size_t i = 0; ready && i < names.size(); ++i) {
                    // For example, i = 1 is slot1 of readers_[0]. An empty slot must positively
                    // report EMPTY; an unknown state is not enough.
                    const auto& reader = readers_[i / 2];
                    const bool has_card = (i % 2 == 0 ? reader.slot0 : reader.slot1) != nullptr;
                    ready = (states[i].dwEventState &
                             (has_card ? SCARD_STATE_PRESENT : SCARD_STATE_EMPTY)) != 0;
                }
                // Rebuilt on each poll that falls short, so a timeout reports the latest states
                // seen.
                if (!ready) {
                    char buffer[2048] = {};
                    DWORD len = sizeof buffer;
                    std::string listed;
                    if (SCardListReaders(ctx, nullptr, buffer, &len) == SCARD_S_SUCCESS) {
                        // The list is a run of NUL-terminated names closed by an empty one:
                        // "A\0B\0\0" becomes "A, B".
                        for (const char* p = buffer; *p != '\0'; p += std::strlen(p) + 1) {
                            listed += std::string(listed.empty() ? "" : ", ") + p;
                        }
                    }
                    std::string seen;
                    for (const auto& st : states) {
                        seen +=
                            " " + std::string(st.szReader) + "=" + std::to_string(st.dwEventState);
                    }
                    last = "readers not ready (" + std::string(pcsc_stringify_error(rc)) +
                           "; listed: " + listed + "; states:" + seen + ")";
                }
            }
            SCardReleaseContext(ctx);
            if (ready) return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return last + ": " + read_file(dir_ / "pcscd.log");
}

}  // namespace dosario::test
