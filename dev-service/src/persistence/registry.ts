// Stores that outlive a restart: each registers a name and hands over its state as plain,
// JSON-serialisable data. Without a data folder nothing is saved and the stores stay in memory.

export interface PersistentState<State = unknown> {
  /** The store's whole state as plain data (no class instances, no cycles). */
  snapshot(): State;
  /** Replaces the store's state with one that `snapshot` gave earlier. */
  restore(state: State): void;
}

export class StateRegistry {
  private readonly stores = new Map<string, PersistentState>();

  register<State>(name: string, store: PersistentState<State>): void {
    if (this.stores.has(name)) throw new Error(`a store named "${name}" is already registered`);
    this.stores.set(name, store);
  }

  entries(): Array<[string, PersistentState]> {
    return [...this.stores];
  }
}
