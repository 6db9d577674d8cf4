// Storage for the identity provider's sessions, grants, codes and refresh tokens, kept as plain
// data so that it can be saved with the other stores: a restart keeps the learner signed in.
import type { PersistentState } from './registry.ts';

type Payload = Record<string, unknown> & { grantId?: string; uid?: string; userCode?: string };

interface Entry {
  payload: Payload;
  /** Milliseconds since the epoch; absent for entries that do not expire. */
  expiresAt?: number;
}

type Snapshot = Record<string, Entry>;

export class IdentityModels implements PersistentState<Snapshot> {
  private readonly entries = new Map<string, Entry>();

  private live(key: string): Entry | undefined {
    const entry = this.entries.get(key);
    if (entry?.expiresAt !== undefined && entry.expiresAt <= Date.now()) {
      this.entries.delete(key);
      return undefined;
    }
    return entry;
  }

  private findBy(model: string, field: 'uid' | 'userCode', value: string): Payload | undefined {
    for (const key of this.entries.keys()) {
      if (!key.startsWith(`${model}:`)) continue;
      const entry = this.live(key);
      if (entry?.payload[field] === value) return entry.payload;
    }
    return undefined;
  }

  /** The adapter factory oidc-provider takes: one adapter per model name. */
  adapter = (model: string) => {
    const keyOf = (id: string) => `${model}:${id}`;
    return {
      upsert: async (id: string, payload: Payload, expiresIn?: number) => {
        this.entries.set(keyOf(id), {
          payload,
          ...(typeof expiresIn === 'number' ? { expiresAt: Date.now() + expiresIn * 1000 } : {}),
        });
      },
      find: async (id: string) => this.live(keyOf(id))?.payload,
      findByUid: async (uid: string) => this.findBy(model, 'uid', uid),
      findByUserCode: async (userCode: string) => this.findBy(model, 'userCode', userCode),
      consume: async (id: string) => {
        const entry = this.live(keyOf(id));
        if (entry) entry.payload.consumed = Math.floor(Date.now() / 1000);
      },
      destroy: async (id: string) => {
        this.entries.delete(keyOf(id));
      },
      revokeByGrantId: async (grantId: string) => {
        for (const [key, entry] of this.entries) if (entry.payload.grantId === grantId) this.entries.delete(key);
      },
    };
  };

  /** Test aid: moves the first use of a consumed entry back by `seconds`; false when there is none. */
  backdateConsumed(model: string, id: string, seconds: number): boolean {
    const payload = this.live(`${model}:${id}`)?.payload;
    if (typeof payload?.consumed !== 'number') return false;
    payload.consumed -= seconds;
    return true;
  }

  snapshot(): Snapshot {
    const now = Date.now();
    const kept: Snapshot = {};
    for (const [key, entry] of this.entries) if (entry.expiresAt === undefined || entry.expiresAt > now) kept[key] = entry;
    return kept;
  }

  restore(state: Snapshot): void {
    this.entries.clear();
    for (const [key, entry] of Object.entries(state)) this.entries.set(key, entry);
  }
}
