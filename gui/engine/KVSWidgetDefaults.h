#pragma once
// Where a new widget takes its value and default from: for tags 0..15 the widget starts at
// factory preset 0's value ("Default"), for every other tag at the parameter table's default
// (0.0 for ids outside the table).

double widgetInitialValue(int tag);
double widgetDefaultValue(int tag);
