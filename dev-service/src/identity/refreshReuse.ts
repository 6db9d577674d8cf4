// A rotated refresh token stays good for a short while after its first use, as rotating
// providers allow: an answer lost on its way to the client (a reload, a crash, a dropped
// connection) leaves the client holding the token it just exchanged, and presenting it again
// then gets tokens of the same grant instead of revoking the grant. A reuse after the grace
// revokes the grant as before.
import type { IdentityModels } from '../persistence/identityModels.ts';

export const DEFAULT_REFRESH_REUSE_GRACE_SECONDS = 30;

type AdapterFactory = IdentityModels['adapter'];

const nowInSeconds = () => Math.floor(Date.now() / 1000);

export function withRefreshReuseGrace(adapter: AdapterFactory, graceSeconds: number): AdapterFactory {
  return (model) => {
    const inner = adapter(model);
    if (model !== 'RefreshToken') return inner;
    return {
      ...inner,
      find: async (id: string) => {
        const payload = await inner.find(id);
        if (typeof payload?.consumed !== 'number' || nowInSeconds() - payload.consumed >= graceSeconds) return payload;
        // Within the grace the provider sees a token not used yet and rotates it once more.
        const { consumed: _firstUse, ...unused } = payload;
        return unused;
      },
      consume: async (id: string) => {
        // The grace runs from the first use: a reuse within it does not extend it.
        if (typeof (await inner.find(id))?.consumed === 'number') return;
        await inner.consume(id);
      },
    };
  };
}
