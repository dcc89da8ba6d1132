% SPDX-License-Identifier: GPL-3.0-or-later
/*  Integers as the programs read them: optional blanks, an optional sign,
    then decimal digits or "$" and hexadecimal digits, within 32 bits.
*/

:- module(str_to_int,
          [ str_to_int/2             % +Text, -Integer
          ]).

%!  str_to_int(+Text, -Integer) is det.
%
%   Raises engine_error("'Text' non è un valore intero valido") for any
%   other text. Hexadecimal values fill the 32 bits as two's complement.

str_to_int(Text, Integer) :-
    string_codes(Text, Codes),
    (   phrase(integer_text(Integer0), Codes)
    ->  Integer = Integer0
    ;   format(string(Why), "'~w' non è un valore intero valido", [Text]),
        throw(engine_error(Why))
    ).

integer_text(Integer) -->
    blanks,
    sign(Sign),
    (   "$"
    ->  digits(16, Digits),
        { magnitude(16, Digits, Magnitude), Magnitude =< 0xFFFFFFFF,
          Signed is Sign * Magnitude,
          Unsigned is Signed /\ 0xFFFFFFFF,
          (   Unsigned >= 0x80000000 -> Integer is Unsigned - 0x100000000 ; Integer = Unsigned ) }
    ;   digits(10, Digits),
        { magnitude(10, Digits, Magnitude),
          Integer is Sign * Magnitude,
          Integer >= -0x80000000, Integer =< 0x7FFFFFFF }
    ).

blanks --> " ", !, blanks.
blanks --> [].

sign(-1) --> "-", !.
sign(1) --> "+", !.
sign(1) --> [].

digits(Base, [D|Ds]) --> digit(Base, D), more_digits(Base, Ds).

more_digits(Base, [D|Ds]) --> digit(Base, D), !, more_digits(Base, Ds).
more_digits(_, []) --> [].

digit(Base, D) -->
    [C],
    { (   C >= 0'0, C =< 0'9 -> D is C - 0'0
      ;   Base =:= 16, C >= 0'a, C =< 0'f -> D is C - 0'a + 10
      ;   Base =:= 16, C >= 0'A, C =< 0'F -> D is C - 0'A + 10
      ),
      D < Base }.

magnitude(Base, Digits, Magnitude) :-
    foldl([D, M0, M]>>(M is M0 * Base + D), Digits, 0, Magnitude).
