% SPDX-License-Identifier: GPL-3.0-or-later
/*  The knobs that tests give the engine programs through the environment:
    each is read from the variable of the program's prefix and the knob's
    name; unset or empty means the default.
*/

:- module(knobs,
          [ knob_text/3,             % +Prefix, +Name, -Text
            knob_milliseconds/4      % +Prefix, +Name, +Default, -Ms
          ]).

:- use_module(str_to_int).

knob_text(Prefix, Name, Text) :-
    atom_concat(Prefix, Name, Variable),
    getenv(Variable, Text),
    Text \== ''.

%!  knob_milliseconds(+Prefix, +Name, +Default, -Ms) is det.
%
%   A number of milliseconds; Default when unset, and with a word on
%   standard error when it is not a number of at least 0.

knob_milliseconds(Prefix, Name, Default, Ms) :-
    (   knob_text(Prefix, Name, Text)
    ->  (   catch(str_to_int(Text, Ms0), engine_error(_), fail), Ms0 >= 0
        ->  Ms = Ms0
        ;   format(user_error, "~w~w: not a number of milliseconds, ~d taken~n", [Prefix, Name, Default]),
            Ms = Default
        )
    ;   Ms = Default
    ).
