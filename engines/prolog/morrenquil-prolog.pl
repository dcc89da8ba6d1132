/*  The filetto engine in Prolog, service "morrenquil-prolog": an item
    requested on a conversation whose topic is an engine request
    ("alfabeta,9,T") is a position string; its value is the answer (cell,
    value and, when asked, the time). A request that cannot be searched
    gets no value, and says why on standard error.

    Hot links are refused: the filetto then asks for the position alone,
    and a full-depth search need not fit in the second it gives the first
    value of a hot link.
*/

:- use_module(link).
:- use_module(knobs).
:- use_module(filetto).

:- initialization(main, main).

prefix('MORRENQUIL_PROLOG_').

main :-
    current_prolog_flag(argv, Argv),
    (   Argv = ['--help'|_]
    ->  help
    ;   prefix(Prefix),
        knob_milliseconds(Prefix, 'IDLE_MS', 60000, IdleMs),
        link_serve('morrenquil-prolog', [ request(answer), idle_ms(IdleMs) ])
    ).

answer(Request, Position, Answer) :-
    catch(filetto_answer(Request, Position, Answer), engine_error(Why),
          ( format(user_error, "morrenquil-prolog: ~w~n", [Why]), fail )).

help :-
    prefix(Prefix),
    format("usage: morrenquil-prolog [REQUEST]~n~n\c
Serves the engine link as service \"morrenquil-prolog\": an item requested on a~n\c
conversation whose topic is an engine request (\"alfabeta,9,T\") is a position~n\c
string; its value is the answer of the filetto engine written in Prolog (cell,~n\c
value and, when asked, the time). A request that the engine refuses gets no~n\c
value. Hot links are refused. REQUEST, given when a program starts the engine,~n\c
is not needed.~n~n\c
The program ends by itself after 60 seconds without conversations.~n~n\c
Environment, for tests (unset or empty means off):~n\c
  ~wIDLE_MS=N  end after N milliseconds without conversations~n", [Prefix]).
