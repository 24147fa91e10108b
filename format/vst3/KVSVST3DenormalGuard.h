#pragma once
// Flushes denormals (FTZ and DAZ) for the scope of one audio block and restores the caller's
// floating-point control word afterwards: hosts do not all do it for their plug-ins.
#include <xmmintrin.h>

namespace Korvalis {

class KVSVST3DenormalGuard
{
public:
	KVSVST3DenormalGuard () : saved (_mm_getcsr ()) { _mm_setcsr (saved | kFlushZero | kDenormalsZero); }
	~KVSVST3DenormalGuard () { _mm_setcsr (saved); }
	KVSVST3DenormalGuard (const KVSVST3DenormalGuard&) = delete;
	KVSVST3DenormalGuard& operator= (const KVSVST3DenormalGuard&) = delete;

private:
	static constexpr unsigned kFlushZero = 0x8000;
	static constexpr unsigned kDenormalsZero = 0x0040;
	unsigned saved;
};

} // namespace Korvalis
