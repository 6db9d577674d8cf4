// Test aid: request counts by "METHOD /path", in all and by the learner whose bearer token a
// request carried, so a test can tell that nothing went out in one learner's name. Counted as a
// request arrives, before any fault switched on for a test answers it.
import { decodeJwt } from 'jose';

export interface RequestCounter {
  record(method: string, url: string, authorization: string | undefined): void;
  /** Counts of every request, or of one learner's (by the subject of their token). */
  snapshot(learner?: string): Record<string, number>;
  reset(): void;
}

/** The subject named by a bearer token, whether or not the token is valid: a refused request counts too. */
function subjectOf(authorization: string | undefined): string | null {
  if (!authorization?.startsWith('Bearer ')) return null;
  try {
    const { sub } = decodeJwt(authorization.slice('Bearer '.length).trim());
    return typeof sub === 'string' ? sub : null;
  } catch {
    return null;
  }
}

function bump(counts: Map<string, number>, key: string): void {
  counts.set(key, (counts.get(key) ?? 0) + 1);
}

export function createRequestCounter(): RequestCounter {
  const all = new Map<string, number>();
  const byLearner = new Map<string, Map<string, number>>();
  return {
    record(method, url, authorization) {
      const key = `${method} ${url.split('?')[0]}`;
      bump(all, key);
      const learner = subjectOf(authorization);
      if (learner === null) return;
      const counts = byLearner.get(learner) ?? new Map<string, number>();
      byLearner.set(learner, counts);
      bump(counts, key);
    },
    snapshot: (learner) => Object.fromEntries(learner === undefined ? all : (byLearner.get(learner) ?? [])),
    reset: () => {
      all.clear();
      byLearner.clear();
    },
  };
}
