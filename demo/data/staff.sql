-- The demo database: one table of invented staff. Every person, identity number and
-- telephone number here is fictional. The ten fields, in this order, fill the ten columns
-- of the demo's main grid; their declared types give the text, date, Boolean and numeric
-- field types. Dates are ISO 8601 texts.
CREATE TABLE staff (
  id                INTEGER PRIMARY KEY,
  name              VARCHAR(50) NOT NULL,
  date_of_birth     DATE,
  hkid_no           VARCHAR(11),
  department_id     VARCHAR(20),
  grade             VARCHAR(10),
  mpf_exempted      YESNO,
  employment_remark LONGTEXT,
  create_date       TIMESTAMP,
  telephone_no      VARCHAR(30)
);

INSERT INTO staff (id, name, date_of_birth, hkid_no, department_id, grade, mpf_exempted,
                   employment_remark, create_date, telephone_no) VALUES
  (1001, 'Arlo Fennimore', '1978-03-13', 'X001001(0)', 'MainBranch', 'Senior', 1, 'Joined from the graduate scheme', '2023-01-01 08:00:00', '5550 1001'),
  (1002, 'Brisa Tallowmere', '1999-01-03', 'X001002(1)', 'HK Branch', 'General', 0, 'Transferred from another branch', '2023-02-02 09:07:13', '5550 1002'),
  (1003, 'Cosmo Quibbleton', '1992-02-12', 'X001003(2)', 'KLN Branch', 'Jounior', 0, 'Part-time, three days a week', '2023-03-03 10:14:26', '5550 1003'),
  (1004, 'Delphine Marchbanks', '1995-01-17', 'X001004(3)', 'NT Branch', 'Senior', 0, NULL, '2023-04-04 11:21:39', '5550 1004'),
  (1005, 'Ezra Thistlewood', '1971-01-03', 'X001005(4)', 'MainBranch', 'General', 0, 'On secondment to head office', '2023-05-05 12:28:52', '5550 1005'),
  (1006, 'Fenna Puddlefoot', '1985-07-03', 'X001006(5)', 'HK Branch', 'Jounior', 1, 'Completed the first-aid course', '2023-06-06 13:35:05', '5550 1006'),
  (1007, 'Gideon Ravensgrove', '1973-02-18', 'X001007(6)', 'KLN Branch', 'Senior', 0, 'Mentor for new staff', '2023-07-07 14:42:18', '5550 1007'),
  (1008, 'Hollis Wimbleworth', NULL, 'X001008(7)', 'NT Branch', 'General', 0, 'Returned after study leave', '2023-08-08 15:49:31', '5550 1008'),
  (1009, 'Isolde Cobblestone', '1985-01-27', 'X001009(8)', 'MainBranch', 'Jounior', 0, 'Joined from the graduate scheme', '2023-09-09 16:56:44', '5550 1009'),
  (1010, 'Jasper Larkspur', '1994-02-08', 'X001010(9)', 'HK Branch', 'Senior', 0, NULL, '2023-10-10 17:03:57', '5550 1010'),
  (1011, 'Kestrel Honeywell', '1998-11-19', 'X001011(0)', 'KLN Branch', 'General', 1, 'Part-time, three days a week', '2023-11-11 08:10:10', '5550 1011'),
  (1012, 'Linnea Brackenridge', '1961-10-19', 'X001012(1)', 'NT Branch', 'Jounior', 0, 'Contract renewed for two years', '2023-12-12 09:17:23', '5550 1012'),
  (1013, 'Marlow Moonwhistle', '1983-01-08', 'X001013(2)', 'MainBranch', 'Senior', 0, 'On secondment to head office', '2023-01-13 10:24:36', '5550 1013'),
  (1014, 'Nerys Featherstonehaugh', '1960-09-28', 'X001014(3)', 'HK Branch', 'General', NULL, 'Completed the first-aid course', '2023-02-14 11:31:49', '5550 1014'),
  (1015, 'Orrin Gorsebrook', '1966-05-14', 'X001015(4)', 'KLN Branch', 'Jounior', 0, 'Mentor for new staff', '2023-03-15 12:38:02', '5550 1015'),
  (1016, 'Posy Nettlefield', '1967-09-04', 'X001016(5)', 'NT Branch', 'Senior', 1, NULL, '2023-04-16 13:45:15', '5550 1016'),
  (1017, 'Quillon Applewhite', '1994-05-18', 'X001017(6)', 'MainBranch', 'General', 0, 'Joined from the graduate scheme', '2023-05-17 14:52:28', '5550 1017'),
  (1018, 'Rosalind Dunmorrow', '2001-03-04', 'X001018(7)', 'HK Branch', 'Jounior', 0, 'Transferred from another branch', '2023-06-18 15:59:41', '5550 1018'),
  (1019, 'Silas Inkwell', '1995-10-21', 'X001019(8)', 'KLN Branch', 'Senior', 0, 'Part-time, three days a week', '2023-07-19 16:06:54', '5550 1019'),
  (1020, 'Tamsin Hazelbury', '1970-06-04', 'X001020(9)', 'NT Branch', 'General', 0, 'Contract renewed for two years', '2023-08-20 17:13:07', '5550 1020'),
  (1021, 'Ulric Pennywhistle', '1993-12-03', 'X001021(0)', 'MainBranch', 'Jounior', 1, 'On secondment to head office', '2023-09-21 08:20:20', '5550 1021'),
  (1022, 'Vesper Saltmarsh', NULL, 'X001022(1)', 'HK Branch', 'Senior', 0, NULL, '2023-10-22 09:27:33', '5550 1022'),
  (1023, 'Wren Underhill', '1994-01-20', 'X001023(2)', 'KLN Branch', 'General', 0, 'Mentor for new staff', '2023-11-23 10:34:46', '5550 1023'),
  (1024, 'Xanthe Vellowmere', '1971-08-22', 'X001024(3)', 'NT Branch', 'Jounior', 0, 'Returned after study leave', '2023-12-24 11:41:59', '5550 1024'),
  (1025, 'Yarrow Wobblesworth', '1992-07-25', 'X001025(4)', 'MainBranch', 'Senior', 0, 'Joined from the graduate scheme', '2023-01-25 12:48:12', '5550 1025'),
  (1026, 'Zephyr Yellowhammer', '1978-08-19', 'X001026(5)', 'HK Branch', 'General', 1, 'Transferred from another branch', '2023-02-26 13:55:25', '5550 1026'),
  (1027, 'Bramble Ashgrove', '1987-06-10', 'X001027(6)', 'KLN Branch', 'Jounior', 0, 'Part-time, three days a week', '2023-03-27 14:02:38', '5550 1027'),
  (1028, 'Clementine Bellweather', '1973-03-23', 'X001028(7)', 'NT Branch', 'Senior', 0, NULL, '2023-04-01 15:09:51', '5550 1028'),
  (1029, 'Dorian Copperkettle', '1973-02-19', 'X001029(8)', 'MainBranch', 'General', 0, 'On secondment to head office', '2023-05-02 16:16:04', '5550 1029'),
  (1030, 'Elowen Driftwood', '1977-09-16', 'X001030(9)', 'HK Branch', 'Jounior', 0, 'Completed the first-aid course', '2023-06-03 17:23:17', '5550 1030'),
  (1031, 'Fable Emberly', '1979-12-15', 'X001031(0)', 'KLN Branch', 'Senior', 1, 'Mentor for new staff', '2023-07-04 08:30:30', '5550 1031'),
  (1032, 'Galen Foxglove', '1976-10-03', 'X001032(1)', 'NT Branch', 'General', 0, 'Returned after study leave', '2023-08-05 09:37:43', '5550 1032');
