#include "conversions.h"

#include <limits.h>

// Bounds for truncating a double to int: every value strictly between them
// truncates to a value in range. Both are exact in double.
static const double Int_Truncation_Low = -2147483649.0;
static const double Int_Truncation_High = 2147483648.0;

int Translate(const CODE_TABLE &Table, int Key) {
    for (size_t index = 0; index < Table.Count; ++index)
        if (Table.Entries[index].Key == Key)
            return Table.Entries[index].Code;
    return Table.Default_Code;
}

bool Data_Rate_Key(float Data_Rate, int *Key) {
    double wide = Data_Rate; // exact
    // Comparisons with a NaN are false, so a NaN is out of range here.
    if (!(wide > Int_Truncation_Low && wide < Int_Truncation_High))
        return false;
    *Key = static_cast<int>(wide);
    return true;
}

float Power_Thousandths(float Pwr_Lvl) {
    // The product of a float and 1000.0 is exact in double, so the only
    // rounding is the one to single precision. The volatile store makes it
    // happen on x87 too, where the value would otherwise stay in an
    // extended-precision register.
    volatile float product = static_cast<float>(static_cast<double>(Pwr_Lvl) * 1000.0);
    return product;
}

int Power_Value(float Tx_Power) {
    volatile float stored = Tx_Power; // read back as the 32-bit value it is
    double wide = stored;
    if (wide != wide)
        return 0;
    if (wide <= Int_Truncation_Low)
        return INT_MIN;
    if (wide >= Int_Truncation_High)
        return INT_MAX;
    return static_cast<int>(wide);
}
