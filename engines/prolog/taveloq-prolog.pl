/*  The mate-in-two engine in Prolog, service "taveloq-prolog": each board
    executed on a conversation whose topic is an engine request
    ("alfabeta,y,y") is solved, and the answer is executed on topic
    "OrdanTopic" of the workbench's service, in the order the boards came.
*/

:- use_module(link).
:- use_module(knobs).
:- use_module(mate_in_two).

:- initialization(main, main).

prefix('TAVELOQ_PROLOG_').

main :-
    current_prolog_flag(argv, Argv),
    (   Argv = ['--help'|_]
    ->  help
    ;   prefix(Prefix),
        (   knob_text(Prefix, 'REPLY_SERVICE', Reply) -> true ; Reply = brivana ),
        knob_milliseconds(Prefix, 'IDLE_MS', 60000, IdleMs),
        link_serve('taveloq-prolog', [ execute(solve(Reply)), idle_ms(IdleMs) ])
    ).

% A malformed request gets its error as the answer's phrase, so that the
% workbench shows it rather than waiting for ever.
solve(Reply, Request, Board) :-
    catch(mate_in_two_answer(Request, Board, Answer), engine_error(Why), Answer = Why),
    (   link_execute(Reply, "OrdanTopic", Answer)
    ->  true
    ;   format(user_error, "taveloq-prolog: the answer could not be given to ~w~n", [Reply])
    ).

help :-
    prefix(Prefix),
    format("usage: taveloq-prolog [REQUEST]~n~n\c
Serves the engine link as service \"taveloq-prolog\": a board string executed on~n\c
a conversation whose topic is an engine request (\"alfabeta,y,y\") is solved by~n\c
the mate-in-two engine written in Prolog, and the answer is executed on topic~n\c
\"OrdanTopic\" of the workbench's service. REQUEST, given when a program starts~n\c
the engine, is not needed.~n~n\c
The program ends by itself after 60 seconds without conversations.~n~n\c
Environment, for tests (unset or empty means off):~n\c
  ~wIDLE_MS=N           end after N milliseconds without conversations~n\c
  ~wREPLY_SERVICE=NAME  the workbench's service (brivana)~n", [Prefix, Prefix]).
