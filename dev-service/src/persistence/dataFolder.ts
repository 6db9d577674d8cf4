// The stand-in's data folder: a SQLite database of JSON documents (one per registered store)
// and the identity provider's signing key and cookie keys, made once and kept (mode 0600).
import { randomBytes } from 'node:crypto';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import Database from 'better-sqlite3';
import { exportJWK, generateKeyPair, type JWK } from 'jose';
import type { StateRegistry } from './registry.ts';

export const DATABASE_FILE = 'stand-in.sqlite';
const SIGNING_KEY_FILE = 'signing-key.json';
const COOKIE_KEYS_FILE = 'cookie-keys.json';
const SECRET_MODE = 0o600;

/** A data folder that cannot be used as it is; the message names the file and how to start afresh. */
export class DataFolderError extends Error {
  constructor(file: string, problem: string, folder: string) {
    super(
      `The stand-in's data in ${file} cannot be used (${problem}).\n` +
        `Nothing was changed. To start afresh, stop the stand-in and remove the folder: rm -rf '${folder}'`,
    );
    this.name = 'DataFolderError';
  }
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

export async function newSigningKey(): Promise<JWK> {
  const { privateKey } = await generateKeyPair('RS256', { extractable: true });
  return { ...(await exportJWK(privateKey)), kid: 'stand-in-rs256', alg: 'RS256', use: 'sig' };
}

export function newCookieKeys(): string[] {
  return [randomBytes(32).toString('base64url')];
}

export interface DataFolder {
  folder: string;
  signingKey: JWK;
  cookieKeys: string[];
  /** Restores every registered store that has a saved document. */
  load(registry: StateRegistry): void;
  /** Saves the documents of the stores whose state changed since the last save. */
  save(registry: StateRegistry): void;
  close(): void;
}

/** Reads a secret file, or writes a new one when it does not exist yet. */
async function keptSecret<T>(folder: string, name: string, make: () => T | Promise<T>, isValid: (value: unknown) => boolean): Promise<T> {
  const file = path.join(folder, name);
  if (!existsSync(file)) {
    const value = await make();
    writeFileSync(file, `${JSON.stringify(value)}\n`, { mode: SECRET_MODE, flag: 'wx' });
    return value;
  }
  let value: unknown;
  try {
    value = JSON.parse(readFileSync(file, 'utf8'));
  } catch (error) {
    throw new DataFolderError(file, messageOf(error), folder);
  }
  if (!isValid(value)) throw new DataFolderError(file, 'unexpected content', folder);
  chmodSync(file, SECRET_MODE);
  return value as T;
}

function openDatabase(folder: string): Database.Database {
  const file = path.join(folder, DATABASE_FILE);
  try {
    const database = new Database(file, { fileMustExist: false });
    chmodSync(file, SECRET_MODE);
    database.pragma('journal_mode = WAL');
    database.exec('CREATE TABLE IF NOT EXISTS documents (name TEXT PRIMARY KEY, body TEXT NOT NULL, saved_at TEXT NOT NULL)');
    database.prepare('SELECT count(*) FROM documents').get();
    return database;
  } catch (error) {
    throw new DataFolderError(file, messageOf(error), folder);
  }
}

export async function openDataFolder(folder: string): Promise<DataFolder> {
  const absolute = path.resolve(folder);
  mkdirSync(absolute, { recursive: true, mode: 0o700 });
  const signingKey = await keptSecret<JWK>(absolute, SIGNING_KEY_FILE, newSigningKey, (value) => typeof (value as JWK)?.d === 'string');
  const cookieKeys = await keptSecret<string[]>(absolute, COOKIE_KEYS_FILE, newCookieKeys, (value) =>
    Array.isArray(value) && value.length > 0 && value.every((key) => typeof key === 'string' && key.length >= 16),
  );
  const file = path.join(absolute, DATABASE_FILE);
  const database = openDatabase(absolute);
  const read = database.prepare<[string], { body: string }>('SELECT body FROM documents WHERE name = ?');
  const write = database.prepare('INSERT INTO documents (name, body, saved_at) VALUES (?, ?, ?) ON CONFLICT(name) DO UPDATE SET body = excluded.body, saved_at = excluded.saved_at');
  const lastSaved = new Map<string, string>();

  return {
    folder: absolute,
    signingKey,
    cookieKeys,
    load(registry) {
      for (const [name, store] of registry.entries()) {
        const row = read.get(name);
        if (!row) continue;
        try {
          store.restore(JSON.parse(row.body));
        } catch (error) {
          throw new DataFolderError(file, `the document "${name}" is unreadable: ${messageOf(error)}`, absolute);
        }
        lastSaved.set(name, row.body);
      }
    },
    save(registry) {
      const now = new Date().toISOString();
      const changed = registry
        .entries()
        .map(([name, store]) => [name, JSON.stringify(store.snapshot())] as const)
        .filter(([name, body]) => lastSaved.get(name) !== body);
      if (changed.length === 0) return;
      database.transaction(() => {
        for (const [name, body] of changed) write.run(name, body, now);
      })();
      for (const [name, body] of changed) lastSaved.set(name, body);
    },
    close() {
      database.close();
    },
  };
}
