#pragma once

// The link between the program and the desktop's sound server, as a state
// machine of its own so that every edge can be driven by a test without a
// server. The binding (server_stream.cpp) feeds it what the server's client
// library reports and carries out the step it answers with.
//
//   Connecting  a connection is being made, or the stream set up on it
//   Ready       the stream exists and takes sound (playing or corked)
//   Retrying    the server or the stream went away; everything of it has
//               been dropped and a new attempt is due in a moment
//   Stopped     the program closed the link; nothing more happens
//
// Losing the server costs nothing but the stream: the mix is rendered by the
// program itself, so when a connection comes back the sounds go on from
// where they were.

enum class LinkState { Connecting, Ready, Retrying, Stopped };

enum class LinkHappening {
    ServerAnswered,   // the connection is ready for a stream
    StreamReady,      // the stream takes sound
    ServerLost,       // the connection failed or ended
    StreamLost,       // the stream failed or was killed by the server
    RetryDue,         // the retry timer ran out
    StopAsked,        // the program is closing the link
};

enum class LinkAction {
    None,
    CreateStream,         // on the ready connection
    DropAndRetryLater,    // drop stream and connection, arm the retry timer
    Connect,              // make a new connection
    DropAll,              // drop everything and disarm the timer
};

struct LinkStep {
    LinkState next;
    LinkAction action;
};

// What a happening does in a state. Happenings that do not belong to a
// state (a late report of an object already dropped) change nothing.
LinkStep NextLinkStep(LinkState state, LinkHappening happening);

const char* LinkStateName(LinkState state);
