// SPDX-License-Identifier: GPL-3.0-or-later
// SecretTitle: marking the active window, writing the word into its title, restoring it.
#include "SecretTitle.h"

namespace {

const QString Separator = QStringLiteral("-----");

// A cut between the two halves of a surrogate pair would leave a character that no title
// encoding can hold, and the title read back would no longer match the one written.
QString ShownPart(const QString& ownTitle) {
    qsizetype length = qMin(ownTitle.size(), SecretTitle::MaxOwnTitleShown);
    if (length > 0 && length < ownTitle.size() && ownTitle.at(length - 1).isHighSurrogate())
        --length;
    return ownTitle.left(length);
}

} // namespace

void SecretTitle::ShowInActiveTitle(const QString& text) {
    if (!titles_.Unavailable().isEmpty())
        return;
    const ActiveWindowTitles::WindowId active = titles_.ActiveWindow();
    if (active == 0)
        return;
    if (marked_ != 0 && active != marked_)
        GiveBackOwnTitle();
    if (marked_ == 0) {
        marked_ = active;
        ownTitle_ = titles_.Title(active);
    } else {
        // The program may have retitled its window since our last write (a terminal showing
        // the current folder); that title is now the one to give back.
        const QString current = titles_.Title(active);
        if (!current.isEmpty() && current != written_)
            ownTitle_ = current;
    }
    written_ = text + Separator + ShownPart(ownTitle_);
    // Failing here means the window has gone; its id may come back as another window.
    if (!titles_.SetTitle(active, written_))
        Forget();
}

void SecretTitle::Restore() {
    if (marked_ != 0)
        GiveBackOwnTitle();
}

QString SecretTitle::TakeUnavailableNotice() {
    if (noticeGiven_)
        return {};
    const QString reason = titles_.Unavailable();
    noticeGiven_ = !reason.isEmpty();
    return reason;
}

void SecretTitle::GiveBackOwnTitle() {
    // A title other than ours is the program's own, newer than the one remembered: keep it.
    const QString current = titles_.Title(marked_);
    if (current.isEmpty() || current == written_)
        titles_.SetTitle(marked_, ownTitle_);
    Forget();
}

void SecretTitle::Forget() {
    marked_ = 0;
    ownTitle_.clear();
    written_.clear();
}
