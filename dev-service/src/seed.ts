// Fills a test learner's word bank on a running stand-in:
//   npm --prefix dev-service run seed -- collector@quillo.test 10000
const [email = 'collector@quillo.test', countText = '10000'] = process.argv.slice(2);
const port = Number(process.env.PORT ?? 8787);
const response = await fetch(`http://127.0.0.1:${port}/dev/seed-vocabulary`, {
  method: 'POST',
  headers: { 'content-type': 'application/json' },
  body: JSON.stringify({ email, count: Number(countText) }),
}).catch((error: unknown) => {
  console.error(`no stand-in answers on port ${port}:`, error instanceof Error ? error.message : error);
  process.exit(1);
});
const answer = (await response.json()) as { data?: { count: number }; error?: { message: string } };
if (!response.ok) {
  console.error(`seeding failed: ${answer.error?.message ?? response.status}`);
  process.exit(1);
}
console.log(`${email} now has ${answer.data?.count} saved words`);
