// MAC address text: compact form (12 hexadecimal digits, 13 bytes with the
// terminator) for the host, colon form (XX:XX:XX:XX:XX:XX, 18 bytes) for the
// device library.
#ifndef TESSARON_MAC_TEXT_H
#define TESSARON_MAC_TEXT_H

// Copies by fixed positions, upper-casing letters, with no validation.
// outputformatted true: reads input bytes 0 to 11 (compact form) and writes
// output bytes 0 to 17 (colon form, terminator at 17). False: reads input
// bytes 0 to 16 except the separators at 2, 5, 8, 11 and 14 (colon form) and
// writes output bytes 0 to 12 (compact form, terminator at 12). No other byte
// is read or written; an input shorter than its form is read on past its
// terminator up to the fixed count.
void Convert_MAC_Address(const char *inputMACAddress, char *outputMACAddress, bool outputformatted);

#endif
