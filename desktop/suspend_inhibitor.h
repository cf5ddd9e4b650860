#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The inhibitor that keeps the machine from suspending, as a state machine
// of its own so that every edge can be driven by a test without a bus. The
// binding (inhibitor_bus.cpp) feeds it what the program wants and what the
// desktop's services answer, and carries out the actions it answers with.
// Every function runs on the program's one thread.
//
//   Idle      nothing is wanted and nothing held
//   Asking    a call is under way; an inhibitor with an earlier reason may
//             still be held, and is let go only once the new one is taken,
//             so that the machine is never left free to suspend in between
//   Holding   the wanted reason is held
//   Refused   no service took the wanted reason; an earlier one may still
//             be held. The same reason is not asked again; a new one is.
//   Left      the program has left the bus; nothing more is sent
//
// The services are asked one after the other: the desktop portal first,
// then the older PowerManagement service, and that one from then on once
// the portal has refused. A call that fails, or a portal request whose
// Response carries a non-zero code, is a refusal; a refused request is
// closed all the same, as a portal may keep it until then. The portal's Response may
// come before or after the call's own answer, or (with some back-ends)
// never: an inhibitor counts as held from the answer on, until a refusal
// comes. Counting it as not held until a Response came would leave a
// machine that the portal keeps awake looking unheld on those desktops,
// and would ask the older service needlessly.

enum class InhibitorPhase { Idle, Asking, Holding, Refused, Left };

// The services, in the order they are asked.
enum class InhibitorService { Portal, PowerManagement };

// What a service gave back for an inhibitor, to let it go with.
struct InhibitorHandle {
    std::string requestPath;   // the portal's request, closed to let go
    std::uint32_t cookie = 0;  // PowerManagement's cookie

    bool operator==(const InhibitorHandle&) const = default;
};

enum class InhibitorHappening {
    Wanted,     // the program wants `reason` held, or nothing when it has none
    Answered,   // call `ticket` returned `handle`
    Failed,     // call `ticket` returned an error (no such service, refused)
    Responded,  // the portal's request of call `ticket` sent Response(`response`)
    Lost,       // `service` left the bus, and with it what it held for us
    Leave,      // the program leaves the bus
};

struct InhibitorEvent {
    InhibitorHappening happening;
    std::optional<std::u16string> reason{};              // Wanted
    unsigned ticket = 0;                                 // Answered, Failed, Responded
    InhibitorHandle handle{};                            // Answered
    std::uint32_t response = 0;                          // Responded: 0 granted, else refused
    InhibitorService service = InhibitorService::Portal;  // Lost
};

enum class InhibitorActionKind {
    Ask,    // call `service` for an inhibitor with `reason`, as call `ticket`
    LetGo,  // give back what call `ticket` of `service` returned, `handle`
};

struct InhibitorAction {
    InhibitorActionKind kind;
    InhibitorService service;
    unsigned ticket;
    std::u16string reason;   // Ask
    InhibitorHandle handle;  // LetGo
};

// The inhibitor held now.
struct HeldInhibitor {
    unsigned ticket;
    InhibitorService service;
    std::u16string reason;
    InhibitorHandle handle;
};

class SuspendInhibitor {
public:
    // Takes one happening and returns what to do now, in order. Happenings
    // that concern no call under way and nothing held (a late answer after
    // leaving, a Response of a request already let go) change nothing.
    std::vector<InhibitorAction> Handle(const InhibitorEvent& event);

    InhibitorPhase Phase() const;

    const std::optional<HeldInhibitor>& Held() const { return held; }

    // True while call `ticket` is under way or what it returned is held:
    // until then its portal request's Response matters.
    bool Follows(unsigned ticket) const;

private:
    struct Asked {
        unsigned ticket;
        InhibitorService service;
        std::u16string reason;
        bool refused;  // the portal's refusal came before the call's answer
    };

    std::vector<InhibitorAction> Reconcile();
    std::vector<InhibitorAction> Refusal(const Asked& asked);

    bool left = false;
    std::optional<std::u16string> wanted;
    InhibitorService nextService = InhibitorService::Portal;
    std::optional<Asked> asked;
    std::optional<HeldInhibitor> held;
    std::optional<std::u16string> refusedReason;
    unsigned lastTicket = 0;
};

const char* InhibitorPhaseName(InhibitorPhase phase);
