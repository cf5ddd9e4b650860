/*
 * Offers the media player, then starts the inhibitor; leaving undoes both in reverse.
 */
#include "desktop/session_bus.h"

bool ConnectSessionBus(const MediaPlayerIdentity& player)
{
    // When offering fails, no inhibitor is started.
    if (!OfferMediaPlayer(player))
        return false;
    StartInhibitor(player.identity);
    return true;
}

void DisconnectSessionBus()
{
    LeaveInhibitor();
    WithdrawMediaPlayer();
}
