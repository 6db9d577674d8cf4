// What the learner must hear about the device storage that keeps offline work: a write that
// failed (the screen that tried tells it) and a database that could not be opened even after
// it was made again (told once by the app's frame).
import { deviceOffline } from '@/api/core';

/** Why a write was to wait in the offline queue: no network, or its answer never came back. */
export type QueuedBecause = 'offline' | 'unconfirmed';

/**
 * The offline storage could not open, read or write: whatever was to be kept there is not.
 * `queuedBecause` says, where known, why the write was to be kept at all.
 */
export class QueueStorageError extends Error {
  constructor(
    cause: unknown,
    readonly queuedBecause: QueuedBecause | null = null,
  ) {
    super(`offline storage failed: ${describe(cause)}`, { cause });
    this.name = 'QueueStorageError';
  }
}

function describe(cause: unknown): string {
  if (cause instanceof Error) return `${cause.name}: ${cause.message}`;
  return String(cause);
}

export function isQueueStorageError(error: unknown): error is QueueStorageError {
  return error instanceof QueueStorageError;
}

/** The storage failure as it is passed on: a storage error stays one, anything else becomes one. */
export function asQueueStorageError(error: unknown): QueueStorageError {
  return isQueueStorageError(error) ? error : new QueueStorageError(error);
}

/** The storage failure of a write that was to be kept `because`. */
export function storageFailureOfQueued(error: unknown, because: QueuedBecause): QueueStorageError {
  return new QueueStorageError(isQueueStorageError(error) ? error.cause : error, because);
}

/** Why a write whose answer was just lost is to be kept: the network as it is at that moment. */
export function queuedBecauseNow(): QueuedBecause {
  return deviceOffline() ? 'offline' : 'unconfirmed';
}

type Listener = () => void;

let unavailable = false;
const statusListeners = new Set<Listener>();
const recoveryListeners = new Set<Listener>();

function setUnavailable(value: boolean): void {
  if (unavailable === value) return;
  unavailable = value;
  for (const listener of [...statusListeners]) listener();
}

/** The database could not be opened, not even after making it again. */
export function reportQueueStorageUnavailable(): void {
  setUnavailable(true);
}

export function reportQueueStorageAvailable(): void {
  setUnavailable(false);
}

export function isQueueStorageUnavailable(): boolean {
  return unavailable;
}

/** Calls `listener` whenever the storage turns unavailable or available again; answers the unsubscribe. */
export function subscribeQueueStorageStatus(listener: Listener): () => void {
  statusListeners.add(listener);
  return () => statusListeners.delete(listener);
}

/** A damaged database was made again: what waits (the old queues' move, the drain) runs at once. */
export function onQueueDatabaseRecovered(listener: Listener): () => void {
  recoveryListeners.add(listener);
  return () => recoveryListeners.delete(listener);
}

export function reportQueueDatabaseRecovered(): void {
  for (const listener of [...recoveryListeners]) listener();
}
