#pragma once

// The link between the program and the desktop's sound server, as a state
// machine of its own so that every edge can be driven by a test without a
// server. The binding (server_stream.cpp) feeds it what the server's client
// library reports and carries out the step it answers with.
//
//   Connecting      a connection is being made, or the stream set up on it
//   Ready           the stream exists and takes sound (playing or corked)
//   Retrying        the server or the stream went away; everything of it
//                   has been dropped and a new attempt is due in a moment
//   Searching       the mix plays elsewhere (OpenAL Soft's own device) and
//                   no stream is wanted yet: a connection is being made to
//                   see whether a server has come up
//   SearchingLater  no server answered the search; the next attempt is
//                   due in a moment
//   Found           a server answered the search; its connection is held
//                   until the program has moved its mix over
//   Stopped         the program closed the link; nothing more happens
//
// Losing the server costs nothing but the stream: the mix is rendered by the
// program itself, so when a connection comes back the sounds go on from
// where they were. A search costs one connection attempt a second and no
// stream; once the mix has moved, the link goes on as after a start with a
// server, whatever the search had reached.

enum class LinkState { Connecting, Ready, Retrying, Searching, SearchingLater, Found, Stopped };

enum class LinkHappening {
    ServerAnswered,   // the connection is ready for a stream
    StreamReady,      // the stream takes sound
    ServerLost,       // the connection failed or ended
    StreamLost,       // the stream failed or was killed by the server
    RetryDue,         // the retry timer ran out
    MixMoved,         // the mix now waits for the server's stream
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
