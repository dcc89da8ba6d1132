% SPDX-License-Identifier: GPL-3.0-or-later
/*  A mate-in-two engine for the workbench over the engine link that finds
    no mate anywhere: the shortest complete engine. The board comes as a
    command on the engine's own conversation (its topic is the request,
    "alfabeta,y,y"); the answer goes as a command to the workbench's
    service. Run it with the launcher "nessunmatto" beside it.
*/

:- use_module(library(link)).  % link.pl, found by the launcher
:- initialization(main, main).

main :- link_serve(nessunmatto, [ execute(solve) ]).

solve(_Request, _Board) :-
    (   getenv('NESSUNMATTO_REPLY_SERVICE', Workbench) -> true ; Workbench = brivana ),
    link_execute(Workbench, "OrdanTopic", "il bianco non matta in 2 mosse").
