/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop's thread. SurSignal writes the
 * signal's number as one byte into a pipe, and a QSocketNotifier on the pipe's read end reads that
 * byte and passes it to quandFin. The pipe and the flag are at file scope, so every SignauxDeFin
 * shares them. The destructor puts back the actions the constructor replaced.
 */
#include "platform/qt/signaux_fin.h"

#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace tovik {

namespace {

// A signal handler may do almost nothing: it writes the signal's number
// into a pipe that the event loop watches.
int tube[2] = {-1, -1};
// Set by the first signal and never cleared, so a second signal makes SurSignal exit at once with
// 128 plus its number: 143 for SIGTERM's 15.
std::atomic<bool> demandé{false};
constexpr int Signaux[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void SurSignal(int numéro) {
    if (demandé.exchange(true)) _exit(128 + numéro);
    const unsigned char octet = static_cast<unsigned char>(numéro);
    if (::write(tube[1], &octet, 1) != 1) _exit(128 + numéro);
}

} // namespace

struct SignauxDeFin::Intérieur {
    std::function<void(int)> quandFin;
    std::unique_ptr<QSocketNotifier> veilleur;
    struct sigaction anciennes[std::size(Signaux)]{};
};

SignauxDeFin::SignauxDeFin(std::function<void(int)> quandFin) : i_(std::make_unique<Intérieur>()) {
    i_->quandFin = std::move(quandFin);
    // The pipe is made once per process. It is non-blocking, so the handler's write never waits.
    // If it cannot be made, no handler is installed and the signals keep their former actions.
    if (tube[0] < 0 && ::pipe2(tube, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("tovik: signaux");
        return;
    }
    i_->veilleur = std::make_unique<QSocketNotifier>(tube[0], QSocketNotifier::Read);
    QObject::connect(i_->veilleur.get(), &QSocketNotifier::activated, [this] {
        unsigned char octet = 0;
        if (::read(tube[0], &octet, 1) == 1 && i_->quandFin) i_->quandFin(octet);
    });
    struct sigaction action {};
    action.sa_handler = SurSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls that a signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t k = 0; k < std::size(Signaux); ++k)
        ::sigaction(Signaux[k], &action, &i_->anciennes[k]);
}

SignauxDeFin::~SignauxDeFin() {
    for (std::size_t k = 0; k < std::size(Signaux); ++k)
        ::sigaction(Signaux[k], &i_->anciennes[k], nullptr);
}

} // namespace tovik
