/*
 * bvcmds: serial command library for interpolating encoder electronics.
 *
 * Contract shared by every function
 * ---------------------------------
 * - Every function returns an int. A port is named by its COM number (1 = COM1, valid 1..256),
 *   always the first argument. How COM numbers map to device paths: see BVCMDS_PORTS below.
 * - Result codes of the command functions:
 *       >= 0  success: the value read, or 0 (ResultOk) for a command;
 *         -1  ResultNoValidReply: the answer is missing, short, does not start with 0x90 or
 *             fails its checksum; or the acknowledge byte is missing or is not 0x90;
 *         -2  ResultRequestNotSent: the request could not be written (also: the port is not open).
 *   Exceptions are documented at each function (sync-and-transfer functions return 1/0,
 *   multi-step functions -1/-2/-3 for the failing step).
 * - 16-bit values come back as 0..65535; 32-bit values as their signed 32-bit reading, so a
 *   32-bit value of 2^31 or more cannot be told from a failure by testing for a negative result.
 * - Output arguments are written only on success; on failure they are left untouched. A NULL
 *   output pointer makes the call fail with -1 (0 for the 1/0 functions) before any traffic.
 * - Time-outs are in milliseconds. A read returns when the requested bytes arrived or when the
 *   port's read time-out (set by ConfigPort) has passed since the read began; a write gives up
 *   after the write time-out. The total time-out of a read or write of n bytes is its constant
 *   plus n times its multiplier; 0 means "take what is there and return at once". A read
 *   interval time-out, when not 0, also ends a read once that long passes between two bytes.
 *   Until ConfigPort or SetCompleteComConfig runs, an open port has read and write time-outs
 *   of 1000 ms, so nothing ever blocks for ever.
 * - A request frame that cannot be written whole within the write time-out counts as not sent.
 * - A device that goes away (hang-up, I/O error) ends the call at once with its failure code.
 * - No transaction clears the receive buffer, retries or skips stray bytes: call ClearRxBuffer
 *   (and a sync) before an exchange when a clean start is needed.
 * - The library is NOT re-entrant: the port table is module-wide, so callers must let only
 *   one thread call into it at a time, even for different ports. There is no lock inside.
 * - Only the block readers (ReadAsyncNira, ReadAsyncKesa) use a temporary buffer (on the
 *   stack); no function hands memory to the caller.
 *
 * Port map
 * --------
 * The environment variable BVCMDS_PORTS, when set, is the whole map: entries "N=PATH" separated
 * by ';' (for example "3=/tmp/korvalin-sim/com3"); ports it does not name do not exist.
 * Otherwise COM1, COM2, ... are the serial devices of the machine, USB adapters first
 * (/dev/ttyUSB*, /dev/ttyACM*, then /dev/ttyS* and other serial devices, each group in natural
 * numeric order). The map is resolved at each OpenPort. In BVCMDS_PORTS, blanks around entries
 * and empty entries are ignored; an entry without '=', with a number outside 1..256, with an
 * empty path, or repeating an earlier number is skipped (the first entry for a number stands).
 *
 * Platform notes
 * --------------
 * - A port is opened exclusively: a device already held by another program (or by another COM
 *   number of this process) does not open.
 * - On a pseudo-terminal the line carries no parity bit (Linux does not keep one there) and
 *   there are no modem lines: ConfigPort leaves DTR/RTS alone, SystemReset returns -1.
 * - POSIX has no driver queue sizes: SetCompleteComConfig remembers them and
 *   GetCompleteComConfig reports them back (4096 until set).
 */
#ifndef BVCMDS_H
#define BVCMDS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(BVCMDS_BUILDING)
#define BVCMDS_API __attribute__((visibility("default")))
#else
#define BVCMDS_API
#endif

enum { ResultOk = 0, ResultNoValidReply = -1, ResultRequestNotSent = -2 };

/* Largest data block of a block streaming start (BeginAsyncNira/BeginAsyncKesa). */
#define BVCMDS_MAX_ASYNC_START_BYTES 72
/* Largest word count the block readers (ReadAsyncNira/ReadAsyncKesa) accept. */
#define BVCMDS_MAX_ASYNC_READ_WORDS 4096

/* DTR/RTS line control values of BvcLineSettings.dtrControl and .rtsControl. */
enum {
    BvcLineControlDisable = 0,   /* line held low */
    BvcLineControlEnable = 1,    /* line held high */
    BvcLineControlHandshake = 2, /* flow control by the driver (not used by the library) */
    BvcLineControlToggle = 3     /* RTS only: toggled around transmission (not supported) */
};

/* Parity values of BvcLineSettings.parity. */
enum {
    BvcParityNone = 0,
    BvcParityOdd = 1,
    BvcParityEven = 2,
    BvcParityMark = 3,
    BvcParitySpace = 4
};

/* Stop-bit values of BvcLineSettings.stopBits. */
enum { BvcStopBitsOne = 0, BvcStopBitsOnePointFive = 1, BvcStopBitsTwo = 2 };

/* Line settings of a port (the serial device control record). Flags are 0 or 1 unless noted. */
typedef struct BvcLineSettings {
    uint32_t baudRate;
    uint32_t binaryMode;  /* always 1 on this platform */
    uint32_t parityCheck; /* check the parity of received bytes */
    uint32_t ctsOutputFlow;
    uint32_t dsrOutputFlow;
    uint32_t dtrControl; /* BvcLineControl* */
    uint32_t dsrSensitivity;
    uint32_t txContinueOnXoff;
    uint32_t xonXoffOutput; /* XON/XOFF on transmit */
    uint32_t xonXoffInput;  /* XON/XOFF on receive */
    uint32_t errorCharReplace;
    uint32_t nullStripping;
    uint32_t rtsControl; /* BvcLineControl* */
    uint32_t abortOnError;
    uint16_t reserved; /* always written as 0 */
    uint16_t xonLimit;
    uint16_t xoffLimit;
    uint8_t byteSize; /* data bits, 5..8 */
    uint8_t parity;   /* BvcParity* */
    uint8_t stopBits; /* BvcStopBits* */
    char xonChar;
    char xoffChar;
    char errorChar;
    char eofChar;
    char eventChar;
} BvcLineSettings;

/* Time-outs of a port, in milliseconds. A multiplier is per byte; 0 means "not used". */
typedef struct BvcTimeouts {
    uint32_t readIntervalTimeout;
    uint32_t readTotalTimeoutMultiplier;
    uint32_t readTotalTimeoutConstant;
    uint32_t writeTotalTimeoutMultiplier;
    uint32_t writeTotalTimeoutConstant;
} BvcTimeouts;

/* Properties of a port and its driver. */
typedef struct BvcPortProperties {
    uint32_t maxTxQueue;     /* largest output queue, bytes; 0 = no fixed limit */
    uint32_t maxRxQueue;     /* largest input queue, bytes; 0 = no fixed limit */
    uint32_t maxBaud;        /* highest baud rate the port accepts */
    uint32_t currentTxQueue; /* output queue size in use, bytes */
    uint32_t currentRxQueue; /* input queue size in use, bytes */
    uint32_t hasModemLines;  /* 1 when DTR/RTS can be driven (a real serial device) */
} BvcPortProperties;

/* ---- Port table and line settings ---------------------------------------------------- */

/* Opens COMn. 0 when the port is open afterwards (also when it already was); -1 when the
 * number is outside 1..256, not mapped, missing, held by another program or not accessible. */
BVCMDS_API int OpenPort(int port);
/* 0 on success, also when not open or out of range; -1 when the close fails (the slot is
 * marked not open all the same). */
BVCMDS_API int ClosePort(int port);
/* 0 with *timeoutMs = the read time-out and *baud = the baud rate; -1 on failure. */
BVCMDS_API int GetPortConfig(int port, int* timeoutMs, int* baud);
/* Raw 8 data bits, even parity, 1 stop bit, no flow control, DTR low, RTS high, read and
 * write time-outs of timeoutMs. 0; -1 when the settings or time-outs cannot be set. */
BVCMDS_API int ConfigPort(int port, int timeoutMs, int baud);
BVCMDS_API int ClearRxBuffer(int port); /* 0; -1 on failure */
BVCMDS_API int ClearTxBuffer(int port); /* 0; -1 on failure */
BVCMDS_API int PurgeRxTx(int port);     /* 0; -1 on failure */
/* 0; -1 settings, -2 time-outs, -3 properties cannot be read (stops at the first failure; a
 * NULL record counts as one that cannot be read). Settings come from the device where it has
 * them (baud, byte format, flow control, XON/XOFF characters, DTR/RTS on real devices) and
 * otherwise are those last set. */
BVCMDS_API int GetCompleteComConfig(int port, BvcLineSettings* settings, BvcTimeouts* timeouts,
                                    BvcPortProperties* properties);
/* Data bits, parity and stop bits are forced to 8, even, 1. 0; -1 settings, -2 time-outs,
 * -3 queue sizes cannot be set (stops at the first failure). CTS output flow or RTS handshake
 * turn on RTS/CTS flow control; DTR handshake, RTS toggle and unknown baud rates are refused
 * with -1. */
BVCMDS_API int SetCompleteComConfig(int port, BvcLineSettings settings, BvcTimeouts timeouts,
                                    unsigned inQueue, unsigned outQueue);
/* One read of count bytes within the read time-out: 1 when all arrived, -1 when fewer did
 * (*bytesRead tells how many; it is always written when bytesRead is not NULL). */
BVCMDS_API int ReadRs232Data(int port, unsigned count, unsigned char* buffer, unsigned* bytesRead);
/* One write of count bytes within the write time-out: the number written, or -1. */
BVCMDS_API int WriteRs232Data(int port, unsigned count, const unsigned char* buffer);
/* 16 (0x10). */
BVCMDS_API int DLLVersion(void);

/* ---- Sync ---------------------------------------------------------------------------- */

/* Sends 0x80 and reads one byte: 0 for 0x90; -1 for another byte or none; -2 when the byte
 * cannot be written or the read fails. */
BVCMDS_API int SendSync(int port);
/* Up to 13 sync exchanges at a 50 ms time-out, restoring the port's time-out afterwards:
 * 1 on success, 0 on failure. */
BVCMDS_API int DoSynchronize(int port);

/* ---- Register and value reads (value, -1 or -2) ---------------------------------------- */

BVCMDS_API int ReadStatus(int port);
BVCMDS_API int ReadVersion(int port);
BVCMDS_API int ReadyAD(int port);
BVCMDS_API int ReadxAD(int port);
BVCMDS_API int ReadVectorMag(int port);
BVCMDS_API int ReadAngle(int port);
BVCMDS_API int ReadPositiveIndexWindow(int port);
BVCMDS_API int ReadNegativeIndexWindow(int port);
BVCMDS_API int ReadStateFreqReg(int port);
BVCMDS_API int ReadInterpDepth(int port);
BVCMDS_API int ReadIndexAngle(int port);
BVCMDS_API int ReadGainX(int port);
BVCMDS_API int ReadOffsetX(int port);
BVCMDS_API int ReadGainY(int port);
BVCMDS_API int ReadOffsetY(int port);
BVCMDS_API int ReadPhase(int port);
BVCMDS_API int ReadMSPVersion(int port);
BVCMDS_API int ReadPowerOnTime(int port);   /* 32-bit, hours */
BVCMDS_API int ReadPowerOnCycles(int port); /* 32-bit */

/* 0 and *value; -1; -2. */
BVCMDS_API int ReadRegister(int port, uint16_t address, uint16_t* value);
/* Composite of registers 0x0800, 0x0700 and 0x4600 with syncs in between: 0; -1; -2. */
BVCMDS_API int ReadPosition(int port, int32_t* position);
/* As ReadPosition, sign-extended from bit 27. */
BVCMDS_API int ReadShiftedPosition(int port, int32_t* position);

/* ---- Register writes (0 when acknowledged; -1; -2) --------------------------------------- */

BVCMDS_API int WriteInterpReg(int port, int depth);     /* word 0xF000 | depth */
BVCMDS_API int WriteIndexAngleReg(int port, int angle); /* word 0xE000 | angle */
BVCMDS_API int WriteGenReg(int port, int code);         /* word 0xC000 | code (low byte) */
BVCMDS_API int WriteStateFreqReg(int port, int value);  /* word 0xC100 | value (low byte) */
BVCMDS_API int WriteRegister(int port, uint16_t word);

/* ---- Resets ---------------------------------------------------------------------------- */

/* Command 0x64, nothing read: 0 when written, -1 when not. */
BVCMDS_API int SoftwareSystemReset(int port);
/* DTR low for 300 ms, a short high pulse, low again: 0; -1, -2, -3 when the first, second or
 * third line change fails (always -1 on a port without modem lines). */
BVCMDS_API int SystemReset(int port);

/* ---- Point streaming of the standard electronics ---------------------------------------- */

/* Command 0x65 and one acknowledge byte: 0; -1; -2. */
BVCMDS_API int BeginLissMode(int port);
/* Marker hunt, then 8 data bytes: 0 and the words 1, 0, 2, 3 of the point in that order;
 * -1 when no marker or fewer than 8 bytes arrive within the read time-outs. The hunt reads one
 * byte per call and also gives up after 16388 bytes without a marker (twice the largest block
 * with its marker), so a line that never falls silent cannot hold the caller for ever. */
BVCMDS_API int ReadLissPoint(int port, int16_t* word1, int16_t* word0, int16_t* word2,
                             int16_t* word3);
/* Writes 13 stop bytes 0xA5: 0, or -1. */
BVCMDS_API int EndLissMode(int port);

/* ---- Block streaming of the Nira and Kesa families ------------------------------------- */

/* Start request carrying n bytes of data and one acknowledge byte: 0; -1; -2.
 * n outside 0..BVCMDS_MAX_ASYNC_START_BYTES (or data NULL with n > 0) is refused with -2
 * and nothing is sent. */
BVCMDS_API int BeginAsyncNira(int port, int n, const unsigned char* data);
BVCMDS_API int BeginAsyncKesa(int port, int n, const unsigned char* data);
/* Marker hunt, then 2n bytes: 0 and n words; -1 when no marker or fewer than 2n bytes arrive.
 * n outside 1..BVCMDS_MAX_ASYNC_READ_WORDS (or values NULL) gives -1 without reading. */
BVCMDS_API int ReadAsyncNira(int port, int n, int16_t* values);
BVCMDS_API int ReadAsyncKesa(int port, int n, int16_t* values);
/* Writes min(2n + 5, 200) stop bytes: the number written, or -1. A negative n gives -1 and
 * writes nothing; n = 0 writes 5 bytes. */
BVCMDS_API int EndAsync(int port, int n);

/* ---- Register functions of the Nira and Kesa families ---------------------------------- */

BVCMDS_API int ReadRegisterNira(int port, uint32_t address, uint16_t* value); /* 0; -1; -2 */
BVCMDS_API int WriteRegisterNira(int port, uint32_t word);                    /* 0; -1; -2 */
/* Registers 0x00690000, 0x00680000, 0x00270000 with syncs in between, sign-extended from
 * bit 29: 0, or -1 when any read or sync fails. */
BVCMDS_API int ReadShiftedPositionNira(int port, int32_t* position);
BVCMDS_API int ReadRegisterKesa(int port, uint32_t address, uint16_t* value); /* 0; -1; -2 */
BVCMDS_API int WriteRegisterKesa(int port, uint32_t word);                    /* 0; -1; -2 */
/* The caller's command with address 0 and length 2 or 4: the value; -1; -2. A length other
 * than 2 or 4, or a command outside 0..255, gives -2 and sends nothing. */
BVCMDS_API int ReadValueKesa(int port, int command, int length);

/* ---- Synchronised transfers (1 success, 0 failure) ------------------------------------- */

/* family 0 standard (low 16 bits of the address), 1 Nira, 2 Kesa; any other: 0, no traffic. */
BVCMDS_API int SyncAndRead(int port, int family, uint32_t address, uint16_t* value);
/* family 0 standard (low 16 bits of the word), 1 Nira and 2 Kesa (low 24 bits). */
BVCMDS_API int SyncAndWrite(int port, int family, uint32_t word);

/* ---- Controller commands --------------------------------------------------------------- */

BVCMDS_API int ReadMSPVersion_M(int port);    /* value; -1; -2 */
BVCMDS_API int ReadMSPChecksum_M(int port);   /* value; -1; -2 */
BVCMDS_API int ReadPowerOnTime_M(int port);   /* 32-bit value; -1; -2 */
BVCMDS_API int ReadPowerOnCycles_M(int port); /* 32-bit value; -1; -2 */
BVCMDS_API int SoftwareReset_M(int port);     /* 0 when written, -1 when not */

/* ---- Potentiometer commands ------------------------------------------------------------ */

BVCMDS_API int WriteEpotValues(int port, uint16_t value); /* 0; -1; -2 */
/* 0 with the data bytes d0..d3 delivered as b = d0, a = d1, d = d2, c = d3; -1; -2. */
BVCMDS_API int ReadEpotValues(int port, unsigned char* a, unsigned char* b, unsigned char* c,
                              unsigned char* d);
BVCMDS_API int FlashEpot(int port); /* 0; -1; -2 */

#ifdef __cplusplus
}
#endif

#endif /* BVCMDS_H */
