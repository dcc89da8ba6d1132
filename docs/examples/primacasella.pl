% SPDX-License-Identifier: GPL-3.0-or-later
/*  A three-in-a-row engine for the filetto over the engine link: it always
    takes the first empty cell. link.pl does the link; run it with the
    launcher "primacasella" beside it.
*/

:- use_module(library(link)).  % link.pl, found by the launcher
:- initialization(main, main).

main :- link_serve(primacasella, [ request(first_empty) ]).

% The topic is the request ("alfabeta,9,T"), the item the position string.
first_empty(_Request, Position, Answer) :-
    sub_atom(Position, Before, 1, _, ' '), !,
    Cell is Before + 1,
    format(string(Answer), "~d,0", [Cell]).
