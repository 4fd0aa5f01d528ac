-- The empty task database shipped with the program. Only the base columns:
-- the program adds priority, due_date and pos when it first opens the file.
CREATE TABLE liste (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    id_source INTEGER,
    item TEXT,
    note TEXT,
    date_creation DATETIME,
    date_modification DATETIME,
    status INTEGER
);
