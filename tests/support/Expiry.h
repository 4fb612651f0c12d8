#pragma once

// What the action runner's tests share: the services' fakes and a countdown run to its expiry.

#include "app/Unit1.h"
#include "support/FakeServices.h"

namespace testsupport {

// Sets a countdown of `seconds` on the main window, starts it and ticks it to its expiry, which
// runs the actions before this returns.
inline void expireCountdown(TForm1* form, int seconds) {
    form->Engine().SetTime(0, 0, std::uint16_t(seconds));
    form->Engine().StartTimer();
    for (int i = 0; i <= seconds; ++i)
        form->Engine().Tick();
}

} // namespace testsupport
