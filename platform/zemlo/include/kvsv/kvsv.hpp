#pragma once

// Stand-in for the host's services call-out: calling a host function by name from native code.

struct zxArray_tag;

// A failure of a host function: its identifier and text. Null means success.
struct kvsvDiagnostic;

// Calls the host function of the name with the inputs; up to nOut results go to outs (the
// caller's). The host takes the inputs: they are freed after the call, whatever its outcome.
// Returns null on success, else a diagnostic (the caller's): an unknown name gives
// "Zemlo:UndefinedFunction", a failing function the identifier of its failure. The flag and the
// last argument are not read.
kvsvDiagnostic* kvsvFEVAL_NoThrow(int nOut, zxArray_tag** outs, int nIn, zxArray_tag** ins, char const* name, bool flag,
                                  void* unused);

// Frees the diagnostic and throws zemlo::HostCallError carrying its identifier (or id, when given).
[[noreturn]] void kvsvThrowIExceptionFromDiagnostic(kvsvDiagnostic* diagnostic, char const* id);

// Inside a catch block: a diagnostic of the exception in flight (the caller's).
kvsvDiagnostic* kvsvCreateDiagnosticFromCatchClause();
// Frees the diagnostic (null is ignored).
void kvsvDiscardDiagnosticAndRestoreInterruptBitIfNecessary(kvsvDiagnostic* diagnostic);
